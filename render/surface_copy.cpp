// The surface copies of presentation: ring runs copied, or converted to 5-6-5, row by row.
#include "render/vectorize_loops.h"  // first: it applies to every loop below
#include <algorithm>
#include <cstring>

#include "render/back_buffer.h"
#include "render/pixel_format.h"

namespace {
// One row converted. The same loop is built twice, for the baseline and for AVX2 (32 bytes a step,
// as the library's memcpy moves them), and the processor picks one when the program starts.
#define KESTRA_CONVERT_565_ROW                                                                   \
  for (size_t i = 0; i < n; ++i) d[i] = static_cast<uint16_t>(((s[i] & 0x7FE0) << 1) | (s[i] & 0x1F));

void Convert565Baseline(uint16_t* __restrict d, const uint16_t* __restrict s, size_t n) { KESTRA_CONVERT_565_ROW }

#if defined(__x86_64__)
__attribute__((target("avx2"))) void Convert565Avx2(uint16_t* __restrict d, const uint16_t* __restrict s, size_t n) {
  KESTRA_CONVERT_565_ROW
}
#endif
#undef KESTRA_CONVERT_565_ROW

using ConvertRow = void (*)(uint16_t* __restrict, const uint16_t* __restrict, size_t);

ConvertRow PickConvert565() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return &Convert565Avx2;
#endif
  return &Convert565Baseline;
}

void Convert565(uint16_t* d, const uint16_t* s, size_t n) {
  static const ConvertRow row = PickConvert565();
  row(d, s, n);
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
