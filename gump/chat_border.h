#pragma once
// ChatBorder: a strip of one gump art piece repeated along its length, the edge of the chat-style
// windows. It passes presses, releases, right releases, drags and ticks to its parent, so a whole
// window can be dragged by its borders.
#include "gump/chat_family.h"
#include "gump/frame_bitmap.h"

class ChatBorder : public ChatFamilyGump {
 public:
  // An empty border linked to the parent.
  explicit ChatBorder(CGump* parent);
  // Moves to (x, y) and takes the art's size with its height (vertical) or width replaced by the
  // length; the bitmap holds the art repeated along it.
  void Build(bool vertical, int art, int x, int y, int length);

  void HandleLButtonDown(int x, int y) override { ForwardMouseToParent(this, ForwardedMouse::LButtonDown, x, y); }
  void HandleLButtonUp(int x, int y) override { ForwardMouseToParent(this, ForwardedMouse::LButtonUp, x, y); }
  void HandleRButtonUp(int x, int y) override { ForwardMouseToParent(this, ForwardedMouse::RButtonUp, x, y); }
  void HandleMouseDrag(int x, int y) override { ForwardMouseToParent(this, ForwardedMouse::Drag, x, y); }
  void HandleMouseTick() override { ForwardMouseToParent(this, ForwardedMouse::Tick, 0, 0); }
  int IsChatControl() const override { return 1; }
  int IsTransparent() const override { return 0; }
};

// The gump art copied opaquely at x, x + its width, ... (or y, y + its height, ...) while below
// x + length (y + length); a piece that would pass the end or the bitmap's edge is cut there. An art
// of no width (height) draws nothing.
void TileArtHorizontally(FrameBitmap* bitmap, int art, int x, int y, int length);
void TileArtVertically(FrameBitmap* bitmap, int art, int x, int y, int length);
