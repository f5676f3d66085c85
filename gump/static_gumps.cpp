/*
 * Two picture gumps that compose a bitmap of their own at construction and copy its dirty part to
 * the current target when drawn. CDumbGump can instead blend that bitmap or fetch a piece of
 * static art at each drawing. CSignGump writes a wrapped text onto its art once, takes clicks only
 * on its painted pixels, can be dragged and closes on a right click.
 */
#include "gump/static_gumps.h"

#include <algorithm>
#include <cstring>

#include "gump/button_callbacks.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

CDumbGump::CDumbGump(int x_, int y_, CGump*, int w, int h, int staticArt, const uint16_t* pixels, int gumpArtId)
    : CGump(x_, y_, nullptr, nullptr, 1, w, h) {
  debugName = "dumb gump";
  artId = 0;
  staticArtId = staticArt;
  stride = std::max(w, 1);
  FrameBitmap* b = SetFrameBitmap(0, w, h);
  // The source must hold w * h pixels in rows of exactly w, without padding.
  if (pixels && w > 0 && h > 0)
    std::memcpy(b->pixels, pixels, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * sizeof(uint16_t));
  // Drawn after the copied pixels, so the art covers them where both are given; -1 means no art.
  if (gumpArtId != -1)
    gumpsvc::Get().drawGump(SpanCopy, gumpArtId, {0, 0, b->width, b->height}, 0, 0, FrameBitmapTarget(b));
}

void CDumbGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  const FrameBitmap* b = CurrentBitmap();
  if (!b) return;
  const ScreenRect r = ScreenRectOf();
  if (!RectsOverlap({r.left, r.top, r.left + b->width, r.top + b->height}, dirty)) return;
  const DrawTarget& t = CGumpManager::CurrentTarget();
  if (drawStaticArt) {
    gumpsvc::ArtImage art;
    if (!gumpsvc::Get().getArt(staticArtId, art)) return;
    // The area is cut to the picture, the dirty rectangle and the target's bounds. With r.left 50,
    // dirty.left 60 and a bound of 0, drawing starts at 60 and reads from source column 10.
    const int32_t left = std::max({r.left, dirty.left, t.bounds.left});
    const int32_t top = std::max({r.top, dirty.top, t.bounds.top});
    const int32_t right = std::min({r.left + art.width, dirty.right, t.bounds.right});
    const int32_t bottom = std::min({r.top + art.height, dirty.bottom, t.bounds.bottom});
    // The art's runs are drawn; the pixels between them (0 in the decoded picture) stay as they are.
    for (int32_t row = top; row < bottom && left < right; ++row)
      SpanCopyTransparent(t.At(left, row),
                          art.pixels.data() + static_cast<std::size_t>(row - r.top) * art.width + (left - r.left),
                          right - left);
    return;
  }
  if (!blend) {
    DrawControlBitmap(this, dirty);
    return;
  }
  const int32_t left = std::max({r.left, dirty.left, t.bounds.left});
  const int32_t top = std::max({r.top, dirty.top, t.bounds.top});
  const int32_t right = std::min({r.left + static_cast<int32_t>(b->width), dirty.right, t.bounds.right});
  const int32_t bottom = std::min({r.top + static_cast<int32_t>(b->height), dirty.bottom, t.bounds.bottom});
  // The left < right test keeps a zero or negative length from reaching the span function when the
  // clipped area is empty.
  for (int32_t row = top; row < bottom && left < right; ++row)
    SpanTranslucent(t.At(left, row), b->pixels + static_cast<std::size_t>(row - r.top) * b->width + (left - r.left),
                           right - left);
}

CSignGump::CSignGump(int x_, int y_, int art, int, const char* text, CObj* object_)
    : CGump(x_, y_, nullptr, object_, 1, 0, 0) {
  debugName = "sign gump";
  artId = art;
  // The base was built with size 0; the art's size is filled in here, and the stride and bitmap
  // below depend on it.
  gumpsvc::Get().gumpSize(art, width, height);
  stride = std::max(width, 1);
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  const DrawTarget t = FrameBitmapTarget(b);
  gumpsvc::Get().drawGump(SpanCopyTransparent, art, {0, 0, b->width, b->height}, 0, 0, t);
  ScreenRect area;
  GetContainerItemArea(art, area);
  // The wrap width counts both edge columns: an area from 20 to 119 gives 100.
  gumpsvc::Get().drawStringWrap(area.left, area.top, 1, 902, text ? text : "", area.right - area.left + 1, t,
                                {0, 0, b->width, b->height});
}

void CSignGump::Draw(const ScreenRect& dirty) { DrawControlBitmap(this, dirty); }
int CSignGump::HitTest(int px, int py) { return HitTestFramePixel(this, px, py); }
void CSignGump::HandleLButtonDown(int px, int py) { StartDragMove(this, dragging, px, py); }
void CSignGump::HandleLButtonUp(int, int) {
  dragging = 0;
  MouseManager::SetCapture(nullptr);
}
void CSignGump::HandleRButtonUp(int, int) {
  MouseManager::SetCapture(nullptr);
  delete this;
}
void CSignGump::HandleMouseDrag(int px, int py) { DragMove(this, dragging, px, py); }

// A pixel of 0 counts as a miss, so the see-through parts around a shape do not take the mouse.
int HitTestFramePixel(CGump* g, int x, int y) { return FramePixel(g->CurrentBitmap(), x, y) != 0 ? 1 : 0; }
