// The resize outline: the strips follow the mouse within the window's limits (widths even), the
// outline alone is drawn, and the release tells the window its size once, wherever the pointer is.
#include <gtest/gtest.h>

#include <vector>

#include "gump/mouse_manager.h"
#include "gump/resize_gump.h"
#include "gump/static_gumps.h"
#include "tests/gump/gump_harness.h"

namespace {

using gumptest::GumpTest;

// A window that records the sizes it is told.
class ResizableWindow : public CGump {
 public:
  ResizableWindow() : CGump(100, 50, nullptr, nullptr, 1, 200, 150) { AddGump(nullptr); }
  void Resize(int w, int h, int flag) override { told.push_back({w, h, flag}); }
  struct Told {
    int w, h, flag;
  };
  std::vector<Told> told;
};

// The strip's place and the length of its white line (the first pixels of its first row or
// column that are white).
struct StripShape {
  int x, y, line;
};
StripShape Shape(const CResizeGump& r, CResizeGump::Edge edge) {
  const CDumbGump* s = r.Strip(edge);
  const FrameBitmap* b = s->FrameAt(0);
  const bool horizontal = edge == CResizeGump::kTop || edge == CResizeGump::kBottom;
  int n = 0;
  while (n < (horizontal ? b->width : b->height) &&
         b->pixels[horizontal ? n : static_cast<std::size_t>(n) * b->width] == 0x7FFF)
    ++n;
  return {s->x, s->y, n};
}

TEST_F(GumpTest, TheOutlineFollowsTheMouseWithinTheLimitsWithAnEvenWidth) {
  ResizableWindow window;
  window.pressX = 180;
  window.pressY = 120;
  auto* r = new CResizeGump(window.x, window.y, 200, 150, 101, 80, 401, 300, &window, 7);
  // An odd minimum and maximum width are raised by one; the window's press point is shown at once.
  EXPECT_EQ(r->minimumWidth, 102);
  EXPECT_EQ(r->maximumWidth, 402);
  EXPECT_EQ(r->width, 402);
  EXPECT_EQ(r->height, 300);
  EXPECT_EQ(r->currentWidth, 180);
  EXPECT_EQ(MouseManager::Capture(), r);
  struct Case {
    int x, y;
    int w, h;
  } cases[] = {
      {250, 200, 250, 200},  // inside the limits
      {251, 199, 252, 199},  // an odd width shows as the next even one
      {10, 10, 102, 80},     // under the minimum
      {900, 900, 402, 300},  // over the maximum
      {-50, 150, 102, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const int pw = r->currentWidth, ph = r->currentHeight;
    r->HandleMouseDrag(c.x, c.y);
    EXPECT_EQ(r->previousWidth, pw);
    EXPECT_EQ(r->previousHeight, ph);
    EXPECT_EQ(r->currentWidth, c.w);
    EXPECT_EQ(r->currentHeight, c.h);
    const StripShape top = Shape(*r, CResizeGump::kTop), right = Shape(*r, CResizeGump::kRight),
                     bottom = Shape(*r, CResizeGump::kBottom), left = Shape(*r, CResizeGump::kLeft);
    EXPECT_EQ(top.x, 0);
    EXPECT_EQ(top.y, 0);
    EXPECT_EQ(top.line, c.w - 1);
    EXPECT_EQ(right.x, c.w - 2);
    EXPECT_EQ(right.line, c.h - 1);
    EXPECT_EQ(bottom.y, c.h - 2);
    EXPECT_EQ(bottom.line, c.w - 1);
    EXPECT_EQ(left.x, 0);
    EXPECT_EQ(left.line, c.h - 1);
  }
  EXPECT_TRUE(window.told.empty());
  delete r;
}

TEST_F(GumpTest, AReleaseOutsideTheWindowResizesItOnceAndEndsTheOutline) {
  ResizableWindow window;
  window.pressX = 200;
  window.pressY = 150;
  new CResizeGump(window.x, window.y, 200, 150, 100, 100, 300, 250, &window, 3);
  h.Move(100 + 260, 50 + 230);
  h.Tick();  // the captured outline takes the move as a drag
  h.Move(630, 470);
  h.Tick();
  h.Release(630, 470);  // far outside the window
  ASSERT_EQ(window.told.size(), 1u);
  EXPECT_EQ(window.told[0].w, 300);
  EXPECT_EQ(window.told[0].h, 250);
  EXPECT_EQ(window.told[0].flag, 3);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
  EXPECT_EQ(CGumpManager::Head(), &window);
  h.Release(630, 470);
  EXPECT_EQ(window.told.size(), 1u);
}

TEST_F(GumpTest, OnlyTheOutlineIsDrawnAndAClosedWindowIsNotTold) {
  auto* window = new ResizableWindow;
  FrameBitmap* b = window->SetFrameBitmap(0, 200, 150);
  for (int i = 0; i < 200 * 150; ++i) b->pixels[i] = 0x1234;
  window->pressX = 100;
  window->pressY = 80;
  auto* r = new CResizeGump(window->x, window->y, 200, 150, 50, 50, 300, 200, window, 0);
  const std::vector<uint16_t>& screen = gumptest::Harness::Frame();
  auto at = [&screen](int x, int y) { return screen[static_cast<std::size_t>(y) * 640 + x]; };
  EXPECT_EQ(at(100 + 50, 50), 0x7FFF);      // the top line
  EXPECT_EQ(at(100 + 99, 50 + 40), 0x7FFF);  // the right strip at width 100
  EXPECT_EQ(at(100 + 50, 50 + 40), 0x1234);  // inside the outline: the window as it was
  EXPECT_EQ(at(100 + 250, 50 + 40), 0);      // beyond it, inside the outline's largest size
  EXPECT_EQ(r->HitTest(10, 10), 0);
  delete window;
  h.Release(300, 300);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
  EXPECT_EQ(CGumpManager::Head(), nullptr);
}

}  // namespace
