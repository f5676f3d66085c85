#pragma once
// What the journal window and the tips window share: the parchment frame (art 2080, 300 high, the
// minimised look its own art), the text area, the thumb and the arrows, and the mouse: a press
// remembers its point and pages the track while held (on the first tick and every second one
// after), any move while held drags the window, and a double click restores it when minimised.
// Only the height can be changed.
#include <cstdint>

#include "gump/gump.h"

class CButtonGump;
class CThumbGump;

class CScrollTextGump : public CGump {
 public:
  static constexpr int kBackgroundArt = 2080;

  void Draw(const ScreenRect& dirty) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  void Resize(int width, int height, int flag) override;

  virtual void RedrawLines() = 0;
  // The track strip's paging toward a point (the press point while held).
  virtual void PageToPoint(int x, int y) = 0;

  int32_t dragged = 0;
  int32_t buttonHeld = 0;
  uint32_t pressTime = 0;
  int32_t clickState = 0;
  int32_t textLeft = 38, textTop = 68, textRight = 0, textBottom = 0;
  CThumbGump* thumb = nullptr;
  int32_t tickCounter = 0;

 protected:
  CScrollTextGump(int x, int y, const char* name, int minimisedArt);
  // Sets the text right and bottom from the window's size.
  void SetTextArea();
  // The children both windows have: thumb, minimise and resize buttons, the two arrows.
  void MakeCommonChildren(void (*up)(CGump*), void (*down)(CGump*));
  // Paints the frame's background and the art 2091 rules; returns the frame.
  FrameBitmap* PaintBackground();
  // What Draw reads: the minimised frame alone, or frame 0 and every child.
  bool AddFrameAndChildrenStamp(DrawStamp& stamp);
  // Whether a point lies on the track strip beside the text.
  bool OnTrackStrip(int x, int y) const;
  // After a resize: the journal scrolls and places its thumb, the tips place theirs.
  virtual void AfterResize() = 0;
  // Children that move with both changes of a resize (the journal's scroll lock).
  virtual bool MovesWithBoth(const CGump* child) const { return false; }
};

// The height of the resize art (2094), which the parchment's layout counts from.
int ParchmentBottomMargin();
