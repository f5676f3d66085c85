/*
 * Cuts a screen rectangle where the ring buffer wraps, so that one offset per part turns linear
 * screen positions into buffer indexes. SplitAtRingSeam chooses the cuts, and Add drops empty
 * parts and gets each offset from RingBaseFor.
 */
#include "gump/ring_pieces.h"

namespace {
void Add(RingPieces& out, const ScreenRect& r, int32_t w, int32_t h, int64_t ring) {
  if (r.Empty()) return;
  out.piece[out.count].rect = r;
  out.piece[out.count].base = RingBaseFor(r, w, h, ring);
  ++out.count;
}
}  // namespace

std::ptrdiff_t RingBaseFor(const ScreenRect& rect, int32_t width, int32_t height, int64_t ringOffset) {
  const int64_t size = static_cast<int64_t>(width) * height;
  const int64_t first = static_cast<int64_t>(rect.top) * width + rect.left;
  return static_cast<std::ptrdiff_t>(first < size - ringOffset ? ringOffset : ringOffset - size);
}

RingPieces SplitAtRingSeam(const ScreenRect& r, int32_t w, int32_t h, int64_t ring) {
  RingPieces out;
  if (r.Empty() || w <= 0 || h <= 0) return out;
  const int64_t size = static_cast<int64_t>(w) * h;
  const int64_t wrap = size - ring;  // linear position of the seam
  const int64_t first = static_cast<int64_t>(r.top) * w + r.left;
  const int64_t last = static_cast<int64_t>(r.bottom - 1) * w + (r.right - 1);
  if (ring == 0 || (first < wrap) == (last < wrap)) {
    Add(out, r, w, h, ring);
    return out;
  }
  const int32_t row = static_cast<int32_t>(wrap / w);
  const int32_t col = static_cast<int32_t>(wrap % w);
  // The seam falls between two columns of the rectangle. With w 10, h 10 and ring 45 it lies at
  // row 5, column 5, and {2, 3, 8, 8} becomes {2, 3, 5, 6}, {5, 3, 8, 5}, {5, 5, 8, 8} and {2, 6,
  // 5, 8}.
  if (col > r.left && col < r.right) {
    Add(out, {r.left, r.top, col, row + 1}, w, h, ring);
    Add(out, {col, r.top, r.right, row}, w, h, ring);
    Add(out, {col, row, r.right, r.bottom}, w, h, ring);
    Add(out, {r.left, row + 1, col, r.bottom}, w, h, ring);
  } else {
    // One horizontal cut is enough here: the rectangle's part of the seam row lies wholly after
    // the seam when col is at or left of it, else wholly before.
    const int32_t split = (col <= r.left && col < r.right) ? row : row + 1;
    Add(out, {r.left, r.top, r.right, split}, w, h, ring);
    Add(out, {r.left, split, r.right, r.bottom}, w, h, ring);
  }
  return out;
}
