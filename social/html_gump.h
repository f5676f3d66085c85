#pragma once
// HTMLGump: the base of the messenger windows. A nine-piece frame (gump art 2600 to 2608) with a
// title, an optional message text, header lines (To, From, Date, Subject), a content area (a list
// view or rich-text boxes) and up to fifteen standard buttons along the bottom edge, each at a
// position code. Minimised it shows the mailbag: art 4000 while unread mail waits, else 4001.
// Child dialogs report through OnDialogResult; UpdateButtons runs before every draw to enable and
// disable the buttons.
#include <cstdint>
#include <string>

#include "social/chat_window_base.h"

class CButtonGump;
class HTMLBox;

class HTMLGump : public ChatWindowBase {
 public:
  static constexpr int kFrameArt = 2600;
  static constexpr int kUnreadArt = 4000, kMailbagArt = 4001;
  static constexpr int kSlots = 15;
  enum Slot : int { kGrip = 0, kMinimise = 1, kClose = 2, kCheckBox = 14 };
  enum Header : int { kTo = 0, kFrom = 1, kDate = 2, kSubject = 3 };

  HTMLGump(int x, int y, int width, int height);
  ~HTMLGump() override;

  // A child dialog reports: false when the window deleted itself while handling it.
  virtual bool OnDialogResult(int code, int value, std::u16string_view text) { return true; }
  // Sets the standard buttons' disabled states (before every draw).
  virtual void UpdateButtons() {}

  // The button of a slot (0 to 14), made once at a position code (others are ignored).
  CButtonGump* AddStandardButton(int slot, int position);
  CButtonGump* Button(int slot) const { return slot >= 0 && slot < kSlots ? buttons_[slot] : nullptr; }
  void EnableButton(int slot, bool on);
  // Takes the size (0 or less keeps it; raised to the minimum), paints the frame again and places
  // the buttons and the content.
  void Relayout(int width, int height);
  // Raises the minimum size to what the window must hold: its bottom-row buttons side by side
  // between the frame's sides, and its message text between the title and those buttons. The small
  // boxes call it once their buttons are made, so that frame art with wide sides still shows both
  // answers of a question and its whole text.
  void RaiseMinimumToFitContents();
  // Where the content area starts (below the shown header lines) and the frame's bottom edge.
  int ContentTop() const;
  // The row of a header line.
  int HeaderY(int header) const;
  int FrameBottom() const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void Resize(int width, int height, int flag) override { Relayout(width, height); }
  void HandleRButtonUp(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleKey(int key) override;
  int SendText(const char16_t*, CGump*) override { return 1; }
  int IsHTMLGump() const override { return 1; }
  int IsChatControl() const override { return 1; }

  std::u16string title;
  bool centreTitle = false;
  std::u16string messageText;
  struct HeaderLine {
    bool shown = false;
    std::u16string value;
  } headers[4];
  std::u16string checkLabel;
  int32_t minWidth = 320, minHeight = 160;
  HTMLBox* recipientBox = nullptr;
  HTMLBox* subjectBox = nullptr;
  HTMLBox* bodyBox = nullptr;
  CGump* listView = nullptr;  // the message or address list view
  bool editableMessage = false;

 protected:
  // Places the content children for the current size.
  virtual void PlaceContent();
  void Restored() override;
  bool Movable() const override { return buttons_[kGrip] != nullptr; }

 private:
  void PaintFrame();
  void PlaceButtons();
  int ButtonX(int position, int buttonWidth) const;

  CButtonGump* buttons_[kSlots] = {};
  int positions_[kSlots] = {};
  int shownArt_ = -1;
};

// A button of a messenger window reports its slot to the window (HandleButtonPress).
void MessengerButtonPressed(CGump* owner);
