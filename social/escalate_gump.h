#pragma once
// CEscalateGump: the call escalation window opened from the page box's "&Escalate". A scroll-like
// window with a prompt and a note of at most 255 characters the staff member types (Enter puts a
// line break in it); OK sends the note with the escalation (text command 0xEF) and closes the page
// box it came from, when that is still the open one; Cancel closes only this window. A right click
// does not close it. Several can be open, each tied to its page box.
#include <cstdint>
#include <string>

#include "gump/gump.h"

class CThumbGump;

class CEscalateGump : public CGump {
 public:
  static constexpr int kArt = 2080;
  static constexpr int kMinimisedArt = 2516;
  static constexpr int kResizeArt = 2094;
  static constexpr int kHeight = 300;
  static constexpr std::size_t kMaxNote = 255;
  enum ButtonId : int { kCancel = 20, kOk = 21 };

  // pageBox: the number of the page box it comes from (GMPageBoxNumber).
  CEscalateGump(int outcome, uint32_t pageBox);
  ~CEscalateGump() override;

  // Lays the window out and paints it.
  void Redraw();
  // The focus left: editing ends; the next press only clears the click state.
  void EndEdit();

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int, int) override {}
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleScroll(int position, int range, CGump* thumb) override;
  void Resize(int width, int height, int flag) override;
  void HandleKey(int key) override;
  void HandleButtonPress(int buttonId) override;
  void OnFocusLost() override { EndEdit(); }
  int IsEscalateGump() const override { return 1; }
  int IsTransparent() const override { return 0; }

  const std::u16string& Note() const { return note_; }
  int32_t Caret() const { return caret_; }
  bool Editing() const { return editing_; }
  int32_t ScrollOffset() const { return scroll_; }
  int32_t ScrollRange() const { return range_; }
  uint32_t PageBox() const { return pageBox_; }

 private:
  void StartEditing();
  void CaretToEnd();
  void CaretToStart();
  void Insert(char16_t c);
  int TrackEnd() const;

  CThumbGump* thumb_ = nullptr;
  uint32_t pageBox_ = 0;
  int outcome_ = 14;
  int dragging_ = 0;
  int clickState_ = 0;
  uint32_t deadline_ = 0;
  int32_t scroll_ = 0, range_ = 0, savedScroll_ = 0;
  bool editing_ = false;
  bool typed_ = false;
  std::u16string note_;
  int32_t caret_ = 0;
};
