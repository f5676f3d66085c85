// Lets GCC vectorise the loop at -O2, as clang already does; source and destination never overlap.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")
#endif
#include "platform/sdl/widen_565.h"

namespace platform::sdl {

namespace {
// One loop for both builds below: eight pixels a step with SSE2, sixteen with AVX2.
inline void WidenLoop(uint32_t* __restrict out, const uint16_t* __restrict in, size_t n, int rShift, int gShift,
                      int bShift, uint32_t fill) {
  for (size_t i = 0; i < n; ++i) {
    const uint32_t v = in[i];
    const uint32_t r5 = v >> 11, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
    const uint32_t r8 = (r5 << 3) | (r5 >> 2), g8 = (g6 << 2) | (g6 >> 4), b8 = (b5 << 3) | (b5 >> 2);
    out[i] = (r8 << rShift) | (g8 << gShift) | (b8 << bShift) | fill;
  }
}
__attribute__((target("avx2"))) void WidenAvx2(uint32_t* __restrict out, const uint16_t* __restrict in, size_t n,
                                               int rShift, int gShift, int bShift, uint32_t fill) {
  WidenLoop(out, in, n, rShift, gShift, bShift, fill);
}
const bool kWidenAvx2 = __builtin_cpu_supports("avx2");
}  // namespace

void Widen565(uint32_t* __restrict out, const uint16_t* __restrict in, size_t n, int rShift, int gShift, int bShift,
              uint32_t fill) {
  if (kWidenAvx2) return WidenAvx2(out, in, n, rShift, gShift, bShift, fill);
  WidenLoop(out, in, n, rShift, gShift, bShift, fill);
}

}  // namespace platform::sdl
