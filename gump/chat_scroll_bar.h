#pragma once
// ChatScrollBar: the vertical scroll bar of the chat-style windows and the HTML box: an up arrow
// (art 250, pressed 251) at the top, a down arrow (252, 253) at the bottom, the track (256)
// repeated between them and a thumb (254). An arrow reaches the parent's OnScrollLine (0 up,
// 1 down), the thumb its OnScrollFraction. A press on the track above the thumb works the up
// arrow, elsewhere the down arrow, repeating while it is held.
#include <cstdint>

#include "gump/button_gump.h"
#include "gump/chat_family.h"
#include "gump/thumb_gump.h"

class ChatScrollBar : public ChatFamilyGump {
 public:
  static constexpr int kUpArt = 250, kUpPressedArt = 251, kDownArt = 252, kDownPressedArt = 253;
  static constexpr int kThumbArt = 254, kTrackArt = 256;

  // The two arrows (auto-repeat, button ids 0 and 1) and a thumb; linked to the parent.
  explicit ChatScrollBar(CGump* parent);
  // Moves the bar, makes it the track's width by the height, puts the down arrow at the bottom and
  // a new thumb between the arrows.
  void SetRect(int x, int y, int height);
  // Places the thumb at position of range (a range below 1 counts as 1).
  void SetThumbPos(int position, int range);

  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleMouseTick() override;
  void HandleRButtonUp(int x, int y) override { ForwardMouseToParent(this, ForwardedMouse::RButtonUp, x, y); }
  void HandleMouseDrag(int x, int y) override { ForwardMouseToParent(this, ForwardedMouse::Drag, x, y); }
  void HandleButtonPress(int buttonId) override;
  void HandleScroll(int position, int range, CGump* thumb) override;
  int IsChatControl() const override { return 1; }
  int IsTransparent() const override { return 0; }
  bool AddDrawStamp(DrawStamp& stamp) override;

  CButtonGump* up = nullptr;
  CButtonGump* down = nullptr;
  CButtonGump* pressedArrow = nullptr;
  CThumbGump* thumb = nullptr;
  uint8_t pressing = 0;
};
