#include "render/land_texel_span.h"

#include <cstring>

#include "core/le_bytes.h"
#include "render/pixel_tables.h"

namespace {

// Eight pixels side by side, each value in a 16-bit lane of one vector register.
constexpr int kLanes = 8;
using I16x8 = int16_t __attribute__((vector_size(2 * kLanes)));
using U16x8 = uint16_t __attribute__((vector_size(2 * kLanes)));
constexpr int kFix = 12;
constexpr uint16_t kFraction = (1 << kFix) - 1;

// A 32-bit fixed-point step split as the lanes keep their values.
struct FixedStep {
  U16x8 whole, fraction;
  explicit FixedStep(int32_t by)
      : whole(U16x8{} + static_cast<uint16_t>(by >> kFix)), fraction(U16x8{} + static_cast<uint16_t>(by & kFraction)) {}
};

// A fixed-point value at eight neighbouring pixels, first + lane * step, kept as its whole part
// (value >> 12, modulo 1 << 16) and its fraction (0..4095). The whole part is exact while the
// value stays within +-(1 << 27), far beyond any texture coordinate or darkness; u and v need
// only its low bits anyway.
struct FixedLanes {
  U16x8 whole, fraction;

  FixedLanes(int32_t first, int32_t step) {
    const U16x8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
    // Lane fractions before carrying reach 4095 * 8 at most, inside 16 bits.
    fraction = static_cast<uint16_t>(first & kFraction) + lane * static_cast<uint16_t>(step & kFraction);
    whole = static_cast<uint16_t>(first >> kFix) + lane * static_cast<uint16_t>(step >> kFix);
    Carry();
  }
  [[gnu::always_inline]] void Step(const FixedStep& by) {
    fraction += by.fraction;
    whole += by.whole;
    Carry();
  }
  [[gnu::always_inline]] void Carry() {
    whole += fraction >> kFix;
    fraction &= kFraction;
  }
};

// A step of every lane by `pixels` (negative: back), wrapping as 32-bit words do.
int32_t StepOver(int32_t step, int32_t pixels) {
  return static_cast<int32_t>(static_cast<uint32_t>(step) * static_cast<uint32_t>(pixels));
}

struct SpanLanes {
  FixedLanes u, v, light;
  explicit SpanLanes(const TexelSpan& s) : u(s.u, s.du), v(s.v, s.dv), light(s.light, s.dl) {}
};

struct SpanStep {
  FixedStep u, v, light;
  SpanStep(const TexelSpan& s, int32_t pixels)
      : u(StepOver(s.du, pixels)), v(StepOver(s.dv, pixels)), light(StepOver(s.dl, pixels)) {}
};

[[gnu::always_inline]] inline void Step(SpanLanes& l, const SpanStep& by) {
  l.u.Step(by.u);
  l.v.Step(by.v);
  l.light.Step(by.light);
}

template <bool kGrey>
[[gnu::always_inline]] inline uint16_t Texel(const uint8_t* texels, uint16_t at) {
  const uint16_t texel = LoadLE16(texels + at);
  if constexpr (kGrey) return GreyTable[texel & 0x7FFF];
  return texel;
}

template <int kShift, bool kGrey>
[[gnu::always_inline]] inline U16x8 ShadeLanes(const uint8_t* texels, const SpanLanes& l) {
  // The byte offset of each lane's texel, u and v wrapped around the square (below 1 << 15).
  constexpr uint16_t kMask = (1 << kShift) - 1;
  const U16x8 at = ((l.v.whole & kMask) << (kShift + 1)) | ((l.u.whole & kMask) << 1);
  const U16x8 t = {Texel<kGrey>(texels, at[0]), Texel<kGrey>(texels, at[1]), Texel<kGrey>(texels, at[2]),
                   Texel<kGrey>(texels, at[3]), Texel<kGrey>(texels, at[4]), Texel<kGrey>(texels, at[5]),
                   Texel<kGrey>(texels, at[6]), Texel<kGrey>(texels, at[7])};
  // The darkness rows, held within 0..31.
  I16x8 d = reinterpret_cast<const I16x8&>(l.light.whole);
  d = d < 0 ? 0 : d;
  d = d > 31 ? 31 : d;
  const U16x8 m = 32 - reinterpret_cast<U16x8&>(d);
  // Each product stays below 1 << 15 (channel 31 at its place times 32 at most), so the 16-bit
  // lanes hold it whole.
  const U16x8 blue = ((t & 0x1F) * m) >> 5;
  const U16x8 green = (((t & 0x3E0) * m) >> 5) & 0x3E0;
  const U16x8 red = (((t & 0x7C00) >> 5) * m) & 0x7C00;
  return blue | green | red;
}

template <int kShift, bool kGrey>
void DrawSpan(uint16_t* dst, int32_t count, const uint8_t* texels, const TexelSpan& s) {
  if (count <= 0) return;
  SpanLanes l(s);
  if (count < kLanes) {
    uint16_t p[kLanes];
    const U16x8 all = ShadeLanes<kShift, kGrey>(texels, l);
    std::memcpy(p, &all, sizeof all);
    for (int32_t i = 0; i < count; ++i) dst[i] = p[i];
    return;
  }
  const SpanStep chunk(s, kLanes);
  int32_t i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    const U16x8 p = ShadeLanes<kShift, kGrey>(texels, l);
    std::memcpy(dst + i, &p, sizeof p);
    Step(l, chunk);
  }
  if (i == count) return;
  // The last eight pixels: the lanes step back to them, and those already written get the same
  // values again.
  Step(l, SpanStep(s, count - kLanes - i));
  const U16x8 p = ShadeLanes<kShift, kGrey>(texels, l);
  std::memcpy(dst + count - kLanes, &p, sizeof p);
}

template <bool kGrey>
void DrawSpanOfSize(uint16_t* dst, int32_t count, const uint8_t* texels, int32_t shift, const TexelSpan& s) {
  if (shift == 7)
    DrawSpan<7, kGrey>(dst, count, texels, s);
  else
    DrawSpan<6, kGrey>(dst, count, texels, s);
}

}  // namespace

void DrawTexelSpan(uint16_t* dst, int32_t count, const uint8_t* texels, int32_t shift, const TexelSpan& s) {
  DrawSpanOfSize<false>(dst, count, texels, shift, s);
}
void DrawTexelSpanGrey(uint16_t* dst, int32_t count, const uint8_t* texels, int32_t shift, const TexelSpan& s) {
  DrawSpanOfSize<true>(dst, count, texels, shift, s);
}
