#include "scene/world_redraw.h"

#include <algorithm>

#include "core/ks_report.h"
#include "render/back_buffer.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "render/pixel_format.h"
#include "world/draw_grid.h"
#include "world/draw_item.h"
#include "world/map_manager.h"
#include "world/view_scroll.h"

namespace {
constexpr uint32_t kFoliageTileFlag = 0x20000;
}  // namespace

WorldPassHooks& WorldPass() { return HookTableInstance<WorldPassHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (WorldPass(), true);

void DrawGridRect(const ScreenRect& screenRect, const ScreenRect& w) {
  const auto& foliage = WorldPass().drawCulledFoliage;
  DrawMapThingie& m = DrawMap();
  DrawCellReach& reach = m.reach;
  for (int i = 0; i < m.orderCount; ++i) {
    // Runs and cells whose items cannot touch w are passed over.
    if (i % kDrawReachRun == 0 && !BoxTouches(reach.Run(m, i / kDrawReachRun), w)) {
      i += kDrawReachRun - 1;
      continue;
    }
    int column, row;
    DrawOrderGridCell(m, i, column, row);
    if (!BoxTouches(reach.Cell(m, column, row), w)) continue;
    for (CDrawItem* item = m.table[row][column]; item;) {
      CDrawItem* next = item->nextDraw;
      if (BoxTouches(item->box, w)) {
        const uint32_t marks = reach.Marks();
        if (!item->IsCulled())
          item->Draw(screenRect);
        else if (item->IsWorldObject() && (item->GetTileFlags() & kFoliageTileFlag))
          foliage(*item, screenRect);
        // A drawing may set its own box (a figure without a frame shrinks to its anchor). When no
        // list changed the item is still listed, and alive.
        if (reach.Marks() == marks)
          reach.Widen(column, row, item->box);
        else
          reach.Mark(column, row);
      }
      item = next;
    }
  }
}
void world_redraw::ResetForTests() { WorldPass().ResetForTests(); }

void DrawWorldRect(const ScreenRect& r) {
  DrawTarget t = TheBackBuffer().TargetFor(r);
  if (!t.Valid()) return;
  SetDrawTarget(t);
  const ViewScroll& v = TheViewScroll();
  ScreenRect world{r.left + v.x, r.top + v.y, r.right + v.x, r.bottom + v.y};
  // Cut land leaves holes: they show black.
  if (MapManager::GetHeightCut().on)
    for (int32_t y = r.top; y < r.bottom; ++y) std::fill_n(t.At(r.left, y), r.Width(), uint16_t{0});
  WorldPass().paintWorldRect(r, world);
}

void RedrawWorld() {
  WorldPassHooks& pass = WorldPass();
  pass.beforePass();
  DirtyRectList& l = TheDirtyRectList();
  for (int i = 0; i < l.count; ++i) NoteWorldPictureChangedIn(l.entries[static_cast<size_t>(i)]);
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
    // A repainted rectangle is presented with this frame, even when its pixels came out the same.
    MarkScreenRectChanged(e);
    pass.lightPass(e, t);
  }
  l.fullRedraw = false;
  l.count = 0;
  l.largeList = true;
  pass.afterPass();
  l.largeList = false;
}
