#pragma once
// Maps a screen rectangle to its pieces of the ring back buffer. Screen pixel (x, y) lies at
// (ringOffset + y * W + x) mod (W * H); the linear screen position W * H - ringOffset is the
// seam. Every piece lies wholly on one side of it, so it can be addressed with one base offset
// (ringOffset before the seam, ringOffset - W * H after it) and the screen width as pitch.
// The window manager draws each piece by itself and the software cursor saves and draws its
// rectangle piece by piece.
#include <cstddef>
#include <cstdint>

#include "core/screen_rect.h"

struct RingPiece {
  ScreenRect rect;
  std::ptrdiff_t base = 0;  // buffer index of screen (x, y) = base + y * W + x
};

struct RingPieces {
  RingPiece piece[4];
  int count = 0;
};

// The pieces of `rect` (already inside the screen), in drawing order; the last is the final one.
// Empty pieces are left out; an empty rectangle gives none.
RingPieces SplitAtRingSeam(const ScreenRect& rect, int32_t width, int32_t height, int64_t ringOffset);
// The base offset of a rectangle lying on one side of the seam.
std::ptrdiff_t RingBaseFor(const ScreenRect& rect, int32_t width, int32_t height, int64_t ringOffset);
