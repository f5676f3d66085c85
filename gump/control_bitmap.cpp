#include "gump/control_bitmap.h"

#include <algorithm>

#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"

void DrawControlBitmap(CGump* g, const ScreenRect& dirty) {
  if (!g->visible) return;
  const FrameBitmap* b = g->CurrentBitmap();
  if (!b) return;
  const ScreenRect r = g->ScreenRectOf();
  if (!RectsOverlap({r.left, r.top, r.left + b->width, r.top + b->height}, dirty)) return;
  const DrawTarget& t = CGumpManager::CurrentTarget();
  if (!t.Valid()) return;
  const int32_t left = std::max({r.left, dirty.left, t.bounds.left});
  const int32_t top = std::max({r.top, dirty.top, t.bounds.top});
  const int32_t right = std::min({r.left + static_cast<int32_t>(b->width), dirty.right, t.bounds.right});
  const int32_t bottom = std::min({r.top + static_cast<int32_t>(b->height), dirty.bottom, t.bounds.bottom});
  for (int32_t row = top; row < bottom && left < right; ++row)
    SpanCopyTransparent(t.At(left, row), b->pixels + static_cast<std::size_t>(row - r.top) * b->width + (left - r.left),
                                 right - left);
}

int HitTestBitmapRect(CGump* g, int x, int y) {
  const FrameBitmap* b = g->CurrentBitmap();
  const int w = b ? b->width : g->width, h = b ? b->height : g->height;
  return x >= 0 && y >= 0 && x < w && y < h;
}

FrameBitmap* ClearedControlBitmap(CGump* g) {
  FrameBitmap* b = g->FrameAt(0);
  if (!b || b->width != std::max(g->width, 1) || b->height != std::max(g->height, 1))
    b = g->SetFrameBitmap(0, g->width, g->height);
  if (b) std::fill_n(b->pixels, static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  return b;
}
