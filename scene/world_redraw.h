#pragma once
// The world pass: once per frame every listed dirty rectangle is repainted from the world, then
// shaded by the light pass, and the list is emptied.
#include "core/hook.h"
#include "core/screen_rect.h"
#include "render/draw_target.h"

class CDrawItem;

// What the pass asks of the world drawing, the light code and the placement preview. The program's
// wiring installs its own answers; tests install a small world of their own.
struct WorldPassHooks : HookTable {
  WorldPassHooks() : HookTable("WorldPass") {}
  // Draws the world's items that meet `screenRect` into the current draw target, which addresses
  // the back buffer in screen coordinates and may be written only inside `screenRect`; `worldRect`
  // is the same rectangle in world pixels (moved by the view scroll). The program's: DrawGridRect.
  Hook<void(const ScreenRect& screenRect, const ScreenRect& worldRect)> paintWorldRect{this, "paintWorldRect"};
  // A culled world object that is foliage, drawn see-through.
  Hook<void(CDrawItem& item, const ScreenRect& screenRect)> drawCulledFoliage{this, "drawCulledFoliage"};
  // Shades one repainted rectangle of the target in place (the coloured or the plain light pass).
  Hook<void(const ScreenRect& rect, const DrawTarget& target)> lightPass{this, "lightPass"};
  // Run before and after every world pass (the placement preview puts its ghost statics in before
  // it and takes them out after it); the after hook may dirty up to 1024 rectangles.
  Hook<void()> beforePass{this, "beforePass"};
  Hook<void()> afterPass{this, "afterPass"};
};
WorldPassHooks& WorldPass();

// Walks the 1977 cells of the draw grid back to front and, in each cell, its items head to tail:
// every item whose box touches worldRect and that is not culled draws itself clipped to screenRect;
// a culled world object that is foliage goes to drawCulledFoliage. Cells whose items cannot reach
// worldRect are passed over (world/draw_cell_reach.h).
void DrawGridRect(const ScreenRect& screenRect, const ScreenRect& worldRect);

void RedrawWorld();
// The world pass of one seam-free screen rectangle.
void DrawWorldRect(const ScreenRect& r);

// Tests: every entry empty.
namespace world_redraw {
void ResetForTests();
}  // namespace world_redraw
