// The surface copies of presentation: ring runs copied, or converted to 5-6-5, row by row.
#include "render/vectorize_loops.h"  // first: it applies to every loop below
#include <algorithm>
#include <cstring>

#include "render/back_buffer.h"
#include "render/pixel_format.h"

namespace {
void Convert565(uint16_t* __restrict d, const uint16_t* __restrict s, size_t n) {
  for (size_t i = 0; i < n; ++i) d[i] = static_cast<uint16_t>(((s[i] & 0x7FE0) << 1) | (s[i] & 0x1F));
}

template <bool kConvert>
void CopyRingRun(uint16_t* dest, const uint16_t* src, size_t destStart, size_t srcStart, int32_t rowWidth,
                 int32_t destPitch, size_t count) {
  const size_t w = static_cast<size_t>(rowWidth);
  src += srcStart;
  while (count > 0) {
    size_t row = destStart / w, column = destStart % w;
    size_t n = std::min(count, w - column);
    uint16_t* d = dest + row * static_cast<size_t>(destPitch) + column;
    if constexpr (kConvert) {
      Convert565(d, src, n);
    } else {
      std::memcpy(d, src, n * 2);
    }
    src += n;
    destStart += n;
    count -= n;
  }
}
}  // namespace

void CopySpanToSurface(uint16_t* dest, const uint16_t* src, size_t destStart, size_t srcStart, int32_t rowWidth,
                       int32_t destPitch, size_t count) {
  CopyRingRun<false>(dest, src, destStart, srcStart, rowWidth, destPitch, count);
}

void CopySpan555To565(uint16_t* dest, const uint16_t* src, size_t destStart, size_t srcStart, int32_t rowWidth,
                      int32_t destPitch, size_t count) {
  CopyRingRun<true>(dest, src, destStart, srcStart, rowWidth, destPitch, count);
}
