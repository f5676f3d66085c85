// The gump layer's span functions. Source and destination never overlap (__restrict), which lets
// the copy loops vectorise.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")
#endif
#include <cstring>

#include "gump/gump_services.h"

namespace gumpsvc {

void SpanCopy(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  if (count > 0) std::memcpy(dst, src, static_cast<std::size_t>(count) * sizeof(uint16_t));
}
void SpanCopyTransparent(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  // Written as a select so that the loop vectorises.
  for (int i = 0; i < count; ++i) {
    const uint16_t s = src[i];
    const uint16_t d = dst[i];
    dst[i] = s ? s : d;
  }
}
void SpanHue(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  for (int i = 0; i < count; ++i)
    if (src[i]) dst[i] = HueColour(CurrentSpanHue(), (src[i] >> 10) & 31);
}
void SpanBlendHalf(uint16_t* __restrict dst, const uint16_t* __restrict src, int count) {
  for (int i = 0; i < count; ++i)
    if (src[i]) dst[i] = static_cast<uint16_t>((((dst[i] & 0x7BDE) + (src[i] & 0x7BDE)) >> 1) | 1);
}
}  // namespace gumpsvc
