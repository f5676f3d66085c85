/*
 * Collects damaged screen areas as disjoint rectangles and scrolls by moving the ring, so that the
 * kept part of the picture is not drawn again. DirtyRect clips a report and cuts it at the seam;
 * DirtyRect_Internal then removes overlaps and appends what is left. When the list is full,
 * FullRedraw replaces it with the whole screen. Two change counters run beside the list and move
 * on even when it ignores a report.
 */
#include "render/dirty_rects.h"

#include <algorithm>

#include "core/ks_report.h"
#include "render/back_buffer.h"
#include "render/graphic_manager.h"

DirtyRectList& TheDirtyRectList() {
  static DirtyRectList l;
  return l;
}

namespace {
uint32_t g_worldPictureChanges = 0;
struct WatchedPoint {
  int32_t x = 0, y = 0;
  uint32_t changes = 0;
};
WatchedPoint g_watched;
}  // namespace

uint32_t WorldPictureChanges() { return g_worldPictureChanges; }
void NoteWorldPictureChanged() {
  ++g_worldPictureChanges;
  ++g_watched.changes;
}
void NoteWorldPictureChangedIn(const ScreenRect& r) {
  ++g_worldPictureChanges;
  if (RectHoldsPoint(r, g_watched.x, g_watched.y)) ++g_watched.changes;
}
// The count is not touched, so an equal count says nothing about a result taken at another point.
void WatchWorldPoint(int32_t x, int32_t y) {
  g_watched.x = x;
  g_watched.y = y;
}
uint32_t WatchedPointChanges() { return g_watched.changes; }

void dirty_rects::ResetForTests() {
  TheDirtyRectList() = DirtyRectList{};
  // The counters move on rather than going back to 0, so a result kept under an older count is not
  // taken as current.
  NoteWorldPictureChanged();
}

namespace {

bool OffScreen(const ScreenRect& r) {
  return r.left >= GetScreenWidth() || r.right <= 0 || r.top >= GetScreenHeight() || r.bottom <= 0;
}

// Sets `count` pixels from buffer position `pos` to 0, wrapping at the buffer's end.
void ClearRingRun(BackBuffer& bb, int64_t pos, int64_t count) {
  const int64_t size = bb.Size();
  while (count > 0) {
    int64_t n = std::min(count, size - pos);
    std::fill_n(bb.pixels.begin() + pos, n, uint16_t{0});
    count -= n;
    pos = 0;
  }
}

// Clears screen columns [x0, x1) of rows [y0, y1) of the current ring image.
void ClearScreenArea(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  BackBuffer& bb = TheBackBuffer();
  if (!bb.Exists()) return;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, std::min(GetScreenWidth(), bb.width));
  y1 = std::min(y1, std::min(GetScreenHeight(), bb.height));
  if (x0 >= x1 || y0 >= y1) return;
  for (int32_t y = y0; y < y1; ++y) ClearRingRun(bb, bb.PositionOf(static_cast<int64_t>(y) * bb.width + x0), x1 - x0);
  MarkScreenRectWritten(ScreenRect{x0, y0, x1, y1});
}

void FullRedraw() {
  NoteWorldPictureChanged();
  DirtyRectList& l = TheDirtyRectList();
  BackBuffer& bb = TheBackBuffer();
  // The change is already counted when a pending redraw, the death fade or an absent buffer ends
  // the call here.
  if (l.fullRedraw || DeathFadeCounter() != 0 || !bb.Exists()) return;
  bb.SetRingOffset(0);
  // Emptied before the report below, so DirtyRect_Internal finds room and does not come back here.
  l.count = 0;
  DirtyRect(ScreenRect{0, 0, GetScreenWidth(), GetScreenHeight()});
  // Set after DirtyRect, which would otherwise return before storing the whole screen.
  l.fullRedraw = true;
  ClearGameViewBuffer();
}

}  // namespace

void DirtyRect(const ScreenRect* r) {
  if (!r) {
    KSReport::error("DirtyRect: r == 0\n");
    return;
  }
  NoteWorldPictureChangedIn(*r);
  if (TheDirtyRectList().fullRedraw || DeathFadeCounter() != 0) return;
  if (OffScreen(*r)) return;
  ScreenRect c{std::max(r->left, 0), std::max(r->top, 0), std::min(r->right, GetScreenWidth()),
               std::min(r->bottom, GetScreenHeight())};
  if (c.Empty()) return;
  const BackBuffer& bb = TheBackBuffer();
  const int64_t w = bb.width, seam = bb.Seam();
  // Row-major indices of the first and last pixel: when both lie on one side of the seam, so does
  // everything between them.
  int64_t first = c.top * w + c.left, last = (c.bottom - 1) * w + c.right - 1;
  if (w <= 0 || (first < seam) == (last < seam)) {
    DirtyRect_Internal(&c);
    return;
  }
  const int32_t sx = static_cast<int32_t>(seam % w), sy = static_cast<int32_t>(seam / w);
  ScreenRect pieces[4];
  int n = 0;
  // The seam's row lies wholly past the seam within these columns, so the cut goes above it; in
  // the next case it lies wholly before, and the cut goes below.
  if (sx <= c.left) {
    pieces[n++] = {c.left, c.top, c.right, sy};
    pieces[n++] = {c.left, sy, c.right, c.bottom};
  } else if (sx >= c.right) {
    pieces[n++] = {c.left, c.top, c.right, sy + 1};
    pieces[n++] = {c.left, sy + 1, c.right, c.bottom};
  } else {
    // With width 640 and seam 6500 (column 100, row 10), {50, 5, 200, 20} becomes {50, 5, 100,
    // 11}, {100, 5, 200, 10}, {100, 10, 200, 20} and {50, 11, 100, 20}.
    pieces[n++] = {c.left, c.top, sx, sy + 1};
    pieces[n++] = {sx, c.top, c.right, sy};
    pieces[n++] = {sx, sy, c.right, c.bottom};
    pieces[n++] = {c.left, sy + 1, sx, c.bottom};
  }
  for (int i = 0; i < n; ++i) DirtyRect_Internal(&pieces[i]);
}

void DirtyRect_Internal(const ScreenRect* r) {
  if (!r) {
    KSReport::error("DirtyRect_Internal: r == 0\n");
    return;
  }
  DirtyRectList& l = TheDirtyRectList();
  if (l.fullRedraw) return;
  if (OffScreen(*r) || r->Empty()) return;
  // Tested before the overlap search, so at the cap even an area already covered leads to the full
  // redraw.
  if (l.count >= l.Limit()) {
    FullRedraw();
    return;
  }
  const ScreenRect a = *r;
  for (int i = 0; i < l.count; ++i) {
    // A copy, because the recursive calls below can append to the list or replace its contents.
    const ScreenRect e = l.entries[static_cast<size_t>(i)];
    if (!RectsIntersect(a, e)) continue;
    int32_t t = std::max(a.top, e.top), b = std::min(a.bottom, e.bottom);
    ScreenRect part;
    // The parts of `a` outside `e` go through the whole check again, as they may meet later
    // entries. With e = {10, 10, 20, 20} and a = {5, 5, 15, 15} these are {5, 10, 10, 15} and {5,
    // 5, 15, 10}; an `a` inside `e` adds nothing.
    if (e.left > a.left) {
      part = {a.left, t, e.left, b};
      DirtyRect_Internal(&part);
    }
    if (e.right < a.right) {
      part = {e.right, t, a.right, b};
      DirtyRect_Internal(&part);
    }
    if (e.top > a.top) {
      part = {a.left, a.top, a.right, e.top};
      DirtyRect_Internal(&part);
    }
    if (e.bottom < a.bottom) {
      part = {a.left, e.bottom, a.right, a.bottom};
      DirtyRect_Internal(&part);
    }
    return;
  }
  l.entries[static_cast<size_t>(l.count++)] = a;
}

void InvalidateScreen() { FullRedraw(); }

void ForceInvalidateScreen() {
  // FullRedraw returns at once while the flag is set.
  TheDirtyRectList().fullRedraw = false;
  FullRedraw();
}

void ScrollView(int32_t dx, int32_t dy) {
  NoteWorldPictureChanged();
  DirtyRectList& l = TheDirtyRectList();
  if (l.fullRedraw) return;
  if (dx == 0 && dy == 0) return;
  const int32_t sw = GetScreenWidth(), sh = GetScreenHeight();
  BackBuffer& bb = TheBackBuffer();

  // The pixels that leave the screen, in the old image.
  int32_t rowsFrom = 0, rowsTo = sh;
  // Clearing must come before the ring moves, since the offset decides which buffer pixels these
  // coordinates name.
  if (dy < 0) {
    ClearScreenArea(0, 0, sw, -dy);
    rowsFrom = -dy;
  } else if (dy > 0) {
    ClearScreenArea(0, sh - dy, sw, sh);
    rowsTo = sh - dy;
  }
  if (dx > 0) ClearScreenArea(sw - dx, rowsFrom, sw, rowsTo);
  if (dx < 0) ClearScreenArea(0, rowsFrom, -dx, rowsTo);

  // A picture moving right or down needs an earlier start: at width 640, dx = 3 and dy = -2 change
  // the offset by -3 + 1280 = 1277.
  bb.SetRingOffset(static_cast<int64_t>(bb.ringOffset) - dx - static_cast<int64_t>(dy) * bb.width);

  for (int i = 0; i < l.count; ++i) {
    // Waiting entries shift with the picture, so they still name the same buffer pixels.
    ScreenRect& e = l.entries[static_cast<size_t>(i)];
    e.left = std::max(e.left + dx, 0);
    e.top = std::max(e.top + dy, 0);
    e.right = std::min(e.right + dx, sw);
    e.bottom = std::min(e.bottom + dy, sh);
  }

  if (l.fullRedraw) return;
  if (dx > 0) {
    // The side strip takes the full height and the other leaves out its columns: on 640 x 480, dx
    // = 5 and dy = 3 report {0, 0, 5, 480} and {5, 0, 640, 3}.
    DirtyRect(ScreenRect{0, 0, dx, sh});
    if (dy > 0) DirtyRect(ScreenRect{dx, 0, sw, dy});
    if (dy < 0) DirtyRect(ScreenRect{dx, sh + dy, sw, sh});
  } else if (dx < 0) {
    DirtyRect(ScreenRect{sw + dx, 0, sw, sh});
    if (dy < 0) DirtyRect(ScreenRect{0, sh + dy, sw + dx, sh});
    if (dy > 0) DirtyRect(ScreenRect{0, 0, sw + dx, dy});
  } else if (dy > 0) {
    DirtyRect(ScreenRect{0, 0, sw, dy});
  } else {
    DirtyRect(ScreenRect{0, sh + dy, sw, sh});
  }
}

void ClearGameViewBuffer() {
  BackBuffer& bb = TheBackBuffer();
  std::fill(bb.pixels.begin(), bb.pixels.end(), uint16_t{0});
  MarkScreenWritten();
}

void ClearGameViewRows() { ClearScreenArea(0, 0, GetScreenWidth(), GetScreenHeight()); }
