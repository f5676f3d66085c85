#pragma once
// The destination of the art blitters: a pixel buffer addressed by offsets. Target pixel (x, y) is
// buffer[base + y * pitch + x]; only the pixels inside `bounds` may be written, and for every one
// of them that index lies inside the buffer. The ring back buffer hands out one target per dirty
// rectangle, with bounds on one side of the seam, so no write ever crosses it.
#include <cstddef>
#include <cstdint>

#include "core/screen_rect.h"

struct DrawTarget {
  uint16_t* buffer = nullptr;
  ptrdiff_t base = 0;
  int32_t pitch = 0;
  ScreenRect bounds;

  bool Valid() const { return buffer != nullptr && !bounds.Empty(); }
  // Only for (x, y) inside bounds.
  uint16_t* At(int32_t x, int32_t y) const {
    return buffer + (base + static_cast<ptrdiff_t>(y) * pitch + x);
  }
};

// A plain image of `height` rows of `pitch` pixels.
inline DrawTarget MakeImageTarget(uint16_t* pixels, int32_t pitch, int32_t height) {
  DrawTarget t;
  t.buffer = pixels;
  t.pitch = pitch;
  t.bounds = {0, 0, pitch, height};
  return t;
}

void SetDrawTarget(const DrawTarget& target);
void SetDrawTarget(uint16_t* pixels, int32_t pitch, int32_t height);
const DrawTarget& CurrentDrawTarget();
