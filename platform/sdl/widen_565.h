#pragma once
// 5-6-5 pixels widened to 32-bit ones, each channel's top bits repeated into its low bits (as SDL's
// own blits widen them), placed at the given shifts with `fill` (the alpha mask) or'ed in.
#include <cstddef>
#include <cstdint>

namespace platform::sdl {
void Widen565(uint32_t* __restrict out, const uint16_t* __restrict in, size_t n, int rShift, int gShift, int bShift,
              uint32_t fill);
}  // namespace platform::sdl
