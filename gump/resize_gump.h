#pragma once
// CResizeGump ("resize gump"): the outline of a window being resized by its corner. Made at the
// window's position when its resize corner is pressed, it takes the mouse capture, so every move
// reaches it as a drag whose point (in its own coordinates) is the size asked for: four white edge
// strips show that size held within the window's minimum and maximum (widths kept even). On
// release it tells the window the final size once (CGump::Resize) and deletes itself. It never
// takes a click itself, draws only its strips, and is not closed by the close-all commands.
#include <cstdint>

#include "gump/gump.h"

class CDumbGump;

class CResizeGump : public CGump {
 public:
  // The strips, tagged 1 to 4 in their static-art field.
  enum Edge { kTop = 1, kRight = 2, kBottom = 3, kLeft = 4 };

  CResizeGump(int x, int y, int currentWidth, int currentHeight, int minimumWidth, int minimumHeight, int maximumWidth,
              int maximumHeight, CGump* target, int resizeFlag);
  ~CResizeGump() override;

  // Shows a size: held within the limits, an odd width raised by one. No allocation.
  void ResizeTo(int width, int height);

  void PreDraw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override { return 0; }
  void HandleLButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override {}
  void HandleMouseDrag(int x, int y) override { ResizeTo(x, y); }
  int IsDisposable() const override { return 0; }

  CDumbGump* Strip(Edge edge) const { return strips_[edge - 1]; }

  int32_t currentWidth = 0, currentHeight = 0;
  int32_t previousWidth = 0, previousHeight = 0;
  int32_t minimumWidth = 0, minimumHeight = 0;
  int32_t maximumWidth = 0, maximumHeight = 0;
  CGump* target = nullptr;
  int32_t resizeFlag = 0;

 private:
  void DrawStrips();
  CDumbGump* strips_[4] = {};
};
