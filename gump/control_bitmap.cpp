/*
 * Paints a gump's current frame bitmap row by row, clipped to the dirty rectangle and the draw
 * target, and tests points against it. The drawing helpers build on one blit, and the clipping
 * variant also passes its narrowed rectangle on to the children.
 */
#include "gump/control_bitmap.h"

#include <algorithm>

#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"

void BlitFrameBitmap(const FrameBitmap* b, int x, int y, int w, int h, const ScreenRect& dirty, SpanFunc span) {
  const DrawTarget& t = CGumpManager::CurrentTarget();
  if (!b || !t.Valid()) return;
  // With x = -3 and a target starting at 0, left becomes 0 and each row is read from source column
  // 3.
  const int32_t left = std::max({x, dirty.left, t.bounds.left});
  const int32_t top = std::max({y, dirty.top, t.bounds.top});
  // The bitmap's own size caps w, so a larger request cannot read past a row.
  const int32_t right = std::min({x + std::min<int32_t>(w, b->width), dirty.right, t.bounds.right});
  const int32_t bottom = std::min({y + std::min<int32_t>(h, b->height), dirty.bottom, t.bounds.bottom});
  for (int32_t row = top; row < bottom && left < right; ++row)
    span(t.At(left, row), b->pixels + static_cast<std::size_t>(row - y) * b->width + (left - x), right - left);
}

void DrawControlBitmap(CGump* g, const ScreenRect& dirty) {
  if (!g->visible) return;
  const FrameBitmap* b = g->CurrentBitmap();
  if (!b) return;
  const ScreenRect r = g->ScreenRectOf();
  if (!RectsOverlap({r.left, r.top, r.left + b->width, r.top + b->height}, dirty)) return;
  BlitFrameBitmap(b, r.left, r.top, b->width, b->height, dirty, SpanCopyTransparent);
}

void DrawClippedToSelf(CGump* g, const ScreenRect& dirty) {
  if (!g->visible) return;
  const ScreenRect r = g->ScreenRectOf();
  if (!RectsOverlap(r, dirty)) return;
  DrawControlBitmap(g, dirty);
  ScreenRect clipped;
  GumpRectIntersect(r, dirty, clipped);
  for (CGump* c = g->lastChild; c; c = c->prev) c->Draw(clipped);
}

int HitTestBitmapRect(CGump* g, int x, int y) {
  const FrameBitmap* b = g->CurrentBitmap();
  // Without a bitmap the gump's own size decides.
  const int w = b ? b->width : g->width, h = b ? b->height : g->height;
  return x >= 0 && y >= 0 && x < w && y < h;
}

FrameBitmap* ClearedControlBitmap(CGump* g) {
  // A gump of width 0 is compared as 1, so its 1-wide bitmap is reused.
  FrameBitmap* b = g->FrameAt(0);
  if (!b || b->width != std::max(g->width, 1) || b->height != std::max(g->height, 1))
    b = g->SetFrameBitmap(0, g->width, g->height);
  if (b) std::fill_n(b->pixels, static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  return b;
}
