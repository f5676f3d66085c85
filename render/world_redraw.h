#pragma once
// The world pass: once per frame every listed dirty rectangle is repainted from the world, then
// shaded by the light pass, and the list is emptied.
#include <functional>

#include "render/draw_target.h"
#include "render/screen_rect.h"

// Draws the world's items that meet `screenRect` into the current draw target, which addresses the
// back buffer in screen coordinates and may be written only inside `screenRect`; `worldRect` is the
// same rectangle in world pixels (moved by the view scroll). Without one installed (tests install a
// small world of their own), the draw grid is walked: DrawGridRect.
using WorldRectPainter = std::function<void(const ScreenRect& screenRect, const ScreenRect& worldRect)>;
void SetWorldRectPainter(WorldRectPainter painter);

class CDrawItem;
// Walks the 1977 cells of the draw grid back to front and, in each cell, its items head to tail:
// every item whose box touches worldRect and that is not culled draws itself clipped to screenRect;
// a culled world object that is foliage goes to the culled-foliage hook (drawn see-through).
void DrawGridRect(const ScreenRect& screenRect, const ScreenRect& worldRect);
using CulledFoliageDraw = std::function<void(CDrawItem& item, const ScreenRect& screenRect)>;
void SetCulledFoliageDraw(CulledFoliageDraw draw);

// Tells the draw grid where the view is scrolled to and how to dirty and invalidate the screen.
void InstallDrawGridHooks();

// Shades one repainted rectangle of the target in place (the coloured or the plain light pass).
using LightPass = std::function<void(const ScreenRect& rect, const DrawTarget& target)>;
// Without one, the pass of full daylight without lights is used: it leaves 5-5-5 pixels as they
// are and, with "use565" on, turns them into 5-6-5 pixels.
void SetLightPass(LightPass pass);
void DaylightPass(const ScreenRect& rect, const DrawTarget& target);

// Run before and after every world pass (the placement preview puts its ghost statics in before it
// and takes them out after it); the after hook may dirty up to 1024 rectangles.
void SetWorldPassHooks(std::function<void()> before, std::function<void()> after);

void RedrawWorld();
// The world pass of one seam-free screen rectangle.
void DrawWorldRect(const ScreenRect& r);

void ResetWorldRedrawForTests();
