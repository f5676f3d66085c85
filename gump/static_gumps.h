#pragma once
// Static pictures: CDumbGump (a copied pixel block, a gump art or a static art that never takes
// the mouse) and CSignGump (a gump art with a text laid into its text area, dragged to move).
#include <cstdint>

#include "gump/gump.h"

class CDumbGump : public CGump {
 public:
  // A non-null pixel block of width x height is copied; a gump art other than -1 is drawn in.
  CDumbGump(int x, int y, CGump* parent, int width, int height, int staticArtId, const uint16_t* pixels,
            int gumpArtId);
  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override { return 0; }
  int IsDisposable() const override { return 0; }

  int32_t drawStaticArt = 0;
  int32_t blend = 0;
  int32_t staticArtId = 0;
};

class CSignGump : public CGump {
 public:
  CSignGump(int x, int y, int artId, int ignored, const char* text, CObj* object);
  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  int IsSignGump() const override { return 1; }

  int dragging = 0;
};

// 1 when (x, y) lies inside the current frame bitmap and its pixel there is not 0.
int HitTestFramePixel(CGump* gump, int x, int y);
