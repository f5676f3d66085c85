#pragma once
// What changed on screen since the picture the window shows: the back buffer's ring compared with
// the copy kept of the shown picture (both in buffer order, unrolled from the same start), row by
// row, as a few rectangles to present.
#include <cstdint>
#include <vector>

#include "core/screen_rect.h"

struct BackBuffer;

// At most this many rectangles come back: past it, the last one grows to cover the rest.
inline constexpr int kMostPictureChanges = 32;

// The screen rectangles whose pixels differ between `bb` and `shown` (the same size as bb.pixels),
// with the ring unrolled from buffer position `start`, joined with `marked` (rectangles of the
// buffer's own screen, from its ring offset, to present whatever they hold). Only the rows and
// columns of `written` (in the same screen as `marked`) are compared; with `written` null, every
// pixel is. Rows that changed next to each other make one rectangle as wide as their changes
// together; a row that did not change ends it. Empty when nothing differs.
std::vector<ScreenRect> ChangedScreenRects(const BackBuffer& bb, int64_t start, const std::vector<uint16_t>& shown,
                                           const std::vector<ScreenRect>& marked,
                                           const std::vector<ScreenRect>* written = nullptr);

// Whether `shown` with the rectangles `presented` (in the window's screen, from `start`) copied
// from `bb` holds the whole picture of `bb`: nothing changed outside them.
bool PresentedRectsHoldPicture(const BackBuffer& bb, int64_t start, const std::vector<uint16_t>& shown,
                               const std::vector<ScreenRect>& presented);

// Calls `run(bufferPosition, x, count)` for the one or two pieces of screen row y's columns
// [left, right) in the ring unrolled from `start` (a row that crosses the ring's end comes in two).
template <typename Run>
void ForEachRowPiece(int64_t size, int32_t width, int64_t start, int32_t y, int32_t left, int32_t right, Run&& run) {
  if (right <= left) return;
  int64_t b = (start + static_cast<int64_t>(y) * width + left) % size;
  const int64_t n = right - left;
  const int64_t first = b + n <= size ? n : size - b;
  run(b, left, first);
  if (first < n) run(int64_t{0}, static_cast<int32_t>(left + first), n - first);
}
