#pragma once
// ChatPane: the framed drop-down list of the chat windows, made of four borders (arts 2700 across,
// 2701 down), a selectable text box and a scroll bar. A line chosen in it reaches the pane's
// OnInputSubmit and goes on to the parent's with the pane as sender; a right release closes it; its
// destructor tells the parent to forget it (DetachChild). The pane has no picture of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "gump/chat_border.h"
#include "gump/chat_scroll_bar.h"
#include "gump/chat_text_box.h"

// The frame of a chat-style text box of a size: top and bottom borders of art 2700 along the width,
// left and right borders of art 2701 between them, the scroll bar inside the left border, and the
// text box right of the bar filling the rest, scrolled to its first line.
void LayOutFramedTextBox(ChatBorder* top, ChatBorder* bottom, ChatBorder* left, ChatBorder* right, ChatScrollBar* bar,
                         ChatTextBox* box, int width, int height);

class ChatPane : public ChatFamilyGump {
 public:
  static constexpr int kAcrossArt = 2700, kDownArt = 2701;
  static constexpr int kMaxRows = 11;

  ChatPane(CGump* parent, const std::vector<std::u16string>& items, int32_t background);
  ~ChatPane() override;

  // The size of a pane for these items: the widest item plus the borders and the bar, 18 pixels a
  // row for at most 11 rows (at least room for the thumb and both arrows), cut to the maximum.
  static void ComputeSize(const std::vector<std::u16string>& items, int maxWidth, int maxHeight, int32_t& w,
                          int32_t& h);
  // Places the borders, the bar and the box for the pane's size; the first item at the top.
  void Layout();
  // Shrinks the pane to its parent when the parent became narrower or lower.
  void FitToParent();

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override { ForwardMouseToParent(this, ForwardedMouse::LButtonDown, x, y); }
  void HandleLButtonUp(int x, int y) override { ForwardMouseToParent(this, ForwardedMouse::LButtonUp, x, y); }
  void HandleMouseDrag(int x, int y) override { ForwardMouseToParent(this, ForwardedMouse::Drag, x, y); }
  void HandleMouseTick() override { ForwardMouseToParent(this, ForwardedMouse::Tick, 0, 0); }
  void HandleRButtonUp(int x, int y) override;
  void OnTextScrolled(int position, int range, int boxId) override;
  void OnScrollFraction(int position, int range, CGump* sender) override;
  void OnScrollLine(int direction, CGump* sender) override;
  int IsChatControl() const override { return 1; }
  int IsTransparent() const override { return 0; }

  ChatBorder* top = nullptr;
  ChatBorder* bottom = nullptr;
  ChatBorder* left = nullptr;
  ChatBorder* right = nullptr;
  ChatTextBox* box = nullptr;
  ChatScrollBar* bar = nullptr;
};
