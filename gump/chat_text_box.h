#pragma once
// ChatTextBox: a box of coloured 16-bit lines that scrolls, can wrap, can act as a clickable list
// and can edit its newest line. The scroll position runs from 0 (oldest line at the top) to the
// range (the line heights less the box height; newest line at the bottom); the box follows new
// lines while it is scrolled to the bottom and stays where it is otherwise. When it holds its
// maximum of lines the oldest one is dropped for a new one. Measuring and drawing use the chat
// font of the settings ("ChatFontNumber", "ChatSpaceWidth", "ChatAntiAlias") and leave the text
// state as they found it.
//
// The box's picture is rebuilt when it is next drawn after a change (Redraw paints it at once), so
// a stream of lines costs one picture per frame.
#include <cstdint>
#include <deque>
#include <string>

#include "gump/chat_family.h"

// The chat font of the settings while it lives (or, for the object help window, only the font of
// "PopupHelpTextFont"); the text state it found afterwards.
class ChatFontScope {
 public:
  explicit ChatFontScope(bool helpFont = false);
  ~ChatFontScope();
  ChatFontScope(const ChatFontScope&) = delete;
  ChatFontScope& operator=(const ChatFontScope&) = delete;

 private:
  int font_;
  int space_;
  bool soft_;
};

struct ChatLine {
  std::u16string text;
  int32_t colour = 0;
  int32_t highlightColour = 0;
  // Characters whose index lies in [start, end] use the highlight colour; -1, -1 = none.
  int32_t highlightStart = -1, highlightEnd = -1;
  int32_t height = 18;  // at least 18; 18 per wrapped row
  char tag[4] = {};     // a three-letter language code, or empty
};

class ChatTextBox : public ChatFamilyGump {
 public:
  static constexpr int kRowHeight = 18;
  static constexpr int kMaxEditLength = 1023;

  // Empty, 1 x 1 at (0, 0), no caret, linked to the parent. background: a 15-bit colour when 0 or
  // more, else the negated gump art id of a tiled background.
  ChatTextBox(CGump* parent, bool wrap, bool list, int maxLines, int boxId, int32_t background);

  // Moves and resizes (at least 1 x 1), measures every line again and scrolls to the bottom.
  void SetRect(int x, int y, int w, int h);
  // Appends a line (tag: up to three characters, or null).
  void AddLine(const char16_t* text, int32_t colour, int32_t highlightColour, int32_t start, int32_t end,
               const char* tag);
  // The first line with this text takes the colours and tag; without one the text is added.
  void UpdateEntry(const char16_t* text, int32_t colour, int32_t highlightColour, int32_t start, int32_t end,
                   const char* tag);
  // Removes the first line with this text.
  void RemoveEntry(const char16_t* text);
  void Clear();

  void SetScrollPos(int position);
  // A scroll bar's thumb moved: position = a x range / b (when both the range and b are above 0).
  void ScrollToFraction(int a, int b);
  // One row up or down, within 0 .. range.
  void ScrollLine(bool down);
  // Every line measured again; scrolled to the bottom.
  void Relayout();
  // The newest line measured again; scrolled to the bottom.
  void RelayoutEditLine();

  // The edit line is the newest line; the caret a character index in it (-1: none). The edit
  // operations do nothing while the box holds no line.
  void CaretToEnd();
  void CaretOff();
  // Replace or extend the edit line; a text then ending in "$" loses it and is submitted as if
  // Enter had been pressed.
  void SetEditText(const char16_t* text);
  void AppendEditText(const char16_t* text);
  const char16_t* GetEditText() const;
  int GetTextHeight() const;
  // The edit line's one-row width plus 4, or 0 when that width is 0.
  int MeasureText() const;

  // The line that covers a point of the box (box coordinates), or null; LineAtMouse asks at the
  // mouse pointer.
  const ChatLine* LineAt(int x, int y) const;
  const ChatLine* LineAtMouse() const;

  // Paints the picture now.
  void Redraw();
  // The picture is rebuilt at the next draw.
  void Invalidate() { stale_ = true; }
  // While the object help window lays out its text it uses "PopupHelpTextFont" instead.
  void UseHelpFont(bool on) { helpFont_ = on; }

  // The lines, oldest first.
  const std::deque<ChatLine>& Lines() const { return lines_; }
  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
  int32_t ScrollRange() const { return range_; }
  int32_t ScrollPos() const { return position_; }
  int32_t Caret() const { return caret_; }
  int32_t BoxId() const { return boxId_; }

  void Draw(const ScreenRect& dirty) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override { ForwardMouseToParent(this, ForwardedMouse::RButtonUp, x, y); }
  void HandleMouseMove(int x, int y) override;
  void HandleMouseMoveAway() override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override { ForwardMouseToParent(this, ForwardedMouse::Tick, 0, 0); }
  void HandleKey(int key) override;
  void ForwardSlot102() override { CaretOff(); }
  int IsChatControl() const override { return 1; }
  int IsTransparent() const override { return 0; }

 private:
  int Measure(const std::u16string& text) const;
  void TellScrolled();
  void Submit();
  void TakeEditText(std::u16string text);

  int32_t boxId_ = 0;
  bool wrap_ = false;
  bool list_ = false;
  int32_t maxLines_ = 1;
  int32_t range_ = -1;
  int32_t position_ = -1;
  int32_t caret_ = -1;
  int32_t background_ = 0;
  bool helpFont_ = false;
  bool stale_ = true;
  std::deque<ChatLine> lines_;
};

// Appends "name: text" (either may be null; nothing when both are empty) in the "ChatColorText"
// colour, without highlight, tagged with the user's language code.
void AddNameAndText(ChatTextBox* box, int ignored, const char16_t* name, const char16_t* text);
