/*
 * Repaints the dirty parts of the world. RedrawWorld clips each listed rectangle to the screen,
 * lets DrawWorldRect aim the draw target and call the painter, then shades the same pixels through
 * the light pass or DaylightPass. Painter, light pass and hooks share one static record that the
 * setters overwrite, so they must be installed before the pass that needs them.
 */
#include "render/world_redraw.h"

#include <algorithm>

#include "core/ks_report.h"
#include "render/back_buffer.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "render/pixel_format.h"
#include "render/view_scroll.h"

namespace {
struct WorldPass {
  WorldRectPainter painter;
  LightPass light;
  std::function<void()> before;
  std::function<void()> after;
};
WorldPass& Pass() {
  static WorldPass p;
  return p;
}
}  // namespace

void SetWorldRectPainter(WorldRectPainter painter) { Pass().painter = std::move(painter); }
void SetLightPass(LightPass pass) { Pass().light = std::move(pass); }
void SetWorldPassHooks(std::function<void()> before, std::function<void()> after) {
  Pass().before = std::move(before);
  Pass().after = std::move(after);
}
void ResetWorldRedrawForTests() { Pass() = WorldPass{}; }

void DaylightPass(const ScreenRect& r, const DrawTarget& t) {
  // Pixels are converted in place, so the rectangle must hold freshly painted 5-5-5 data; a second
  // run over the same pixels would garble their colours.
  if (!Use565() || !t.Valid()) return;
  ScreenRect c = IntersectRects(r, t.bounds);
  for (int32_t y = c.top; y < c.bottom; ++y) {
    uint16_t* p = t.At(c.left, y);
    for (int32_t i = 0; i < c.Width(); ++i) p[i] = Convert555To565(p[i]);
  }
}

void DrawWorldRect(const ScreenRect& r) {
  DrawTarget t = TheBackBuffer().TargetFor(r);
  if (!t.Valid()) return;
  SetDrawTarget(t);
  const ViewScroll& v = TheViewScroll();
  ScreenRect world{r.left + v.x, r.top + v.y, r.right + v.x, r.bottom + v.y};
  if (Pass().painter) Pass().painter(r, world);
}

void RedrawWorld() {
  WorldPass& pass = Pass();
  // Runs before the count is read, so rectangles this hook lists are painted in this same pass.
  if (pass.before) pass.before();
  DirtyRectList& l = TheDirtyRectList();
  BackBuffer& bb = TheBackBuffer();
  const int32_t sw = GetScreenWidth(), sh = GetScreenHeight();
  for (int i = 0; i < l.count; ++i) {
    ScreenRect& e = l.entries[static_cast<size_t>(i)];
    e = IntersectRects(e, ScreenRect{0, 0, sw, sh});
    if (e.Empty()) continue;
    DrawTarget t = bb.TargetFor(e);
    if (!t.Valid()) {
      KSReport::warning("RedrawWorld: rectangle (%d, %d, %d, %d) does not fit the back buffer; skipped.\n", e.left, e.top,
                        e.right, e.bottom);
      continue;
    }
    DrawWorldRect(e);
    if (pass.light)
      pass.light(e, t);
    else
      DaylightPass(e, t);
  }
  // Emptied before the after hook, so what that hook dirties stays listed for the next pass.
  l.fullRedraw = false;
  l.count = 0;
  if (pass.after) {
    l.largeList = true;
    pass.after();
    l.largeList = false;
  }
}
