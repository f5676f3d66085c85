/*
 * Turns a light's graphic and the raw bytes of its shape into the amounts to take off a pixel's
 * red, green and blue darkness. A graphic is matched to a kind through a list of ranges, and the
 * kind mixes its channels from the intensity itself or from four response curves. The amounts are
 * worked out once, on first use, into tables indexed by the raw byte, so the inner loops of a
 * light pass need no clamping or curve lookup.
 */
#include "scene/light_kinds.h"

#include <array>

// Rises faster than v and stays at 31 from v = 14 on, so a middling intensity already clears a
// channel.
const uint8_t LightCurveA[32] = {0,  1,  2,  4,  6,  8,  11, 14, 17, 20, 23, 26, 29, 30, 31, 31,
                                 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31};
// Gives nothing below v = 8 and stays under v after that; full intensity takes off 27.
const uint8_t LightCurveB[32] = {0, 0, 0, 0, 0, 0, 0,  0,  1,  1,  2,  2,  3,  3,  4,  4,
                                 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 19, 21, 23, 25, 27};
// Gives nothing up to v = 15, then runs from 1 at 16 to 28 at 31, so the faint parts of a shape
// add no colour.
const uint8_t LightCurveC[32] = {0, 0, 0, 0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
                                 1, 2, 3, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28};
// Starts only at v = 24, so violet gets its touch of red just where the shape is strongest.
const uint8_t LightCurveD[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

namespace {

struct Range {
  uint32_t first, last;
  LightKind kind;
};

// Both ends are inclusive and no two ranges overlap, so their order does not affect the result.
// Gaps count: 6570, between two yellow ranges, is white.
constexpr Range kRanges[] = {
    {2555, 2580, LightKind::Orange},      {4012, 4012, LightKind::Orange},
    {3553, 3562, LightKind::SoftOrange},  {4846, 4941, LightKind::SoftOrange},
    {12394, 12955, LightKind::SoftOrange}, {13371, 13420, LightKind::SoftOrange},
    {13639, 13644, LightKind::SoftOrange}, {14732, 14751, LightKind::SoftOrange},
    {15911, 15930, LightKind::SoftOrange}, {3629, 3632, LightKind::DimWhite},
    {3633, 3635, LightKind::Red},         {6587, 6587, LightKind::Red},
    {7979, 7979, LightKind::Red},         {3676, 3690, LightKind::Violet},
    {14662, 14692, LightKind::Violet},    {14695, 14714, LightKind::Violet},
    {3948, 3948, LightKind::Blue},        {8148, 8148, LightKind::Blue},
    {4017, 4017, LightKind::Yellow},      {6522, 6569, LightKind::Yellow},
    {6571, 6582, LightKind::Yellow},      {5703, 5703, LightKind::SoftYellow},
    {6217, 6224, LightKind::SoftYellow},  {6227, 6234, LightKind::SoftYellow},
    {7885, 7890, LightKind::Green},       {14612, 14633, LightKind::Green},
    {15874, 15883, LightKind::Green},
};

// The red, green and blue amounts of intensity v for a kind.
void KindAmounts(LightKind kind, int v, int& r, int& g, int& b) {
  // Kinds that set one or two channels rely on this for the others. Orange at v = 10 gives red 23,
  // green 11, blue 0.
  r = g = b = 0;
  switch (kind) {
    case LightKind::White: r = g = b = v; break;
    case LightKind::DimWhite: r = g = b = LightCurveB[v]; break;
    case LightKind::Blue: r = g = v >> 1, b = v; break;
    case LightKind::Green: g = LightCurveC[v]; break;
    case LightKind::Violet: r = LightCurveD[v], b = LightCurveC[v]; break;
    case LightKind::Red: r = v; break;
    case LightKind::Orange: r = LightCurveA[v], g = LightCurveA[v] >> 1; break;
    case LightKind::SoftOrange: r = LightCurveC[v], g = LightCurveC[v] >> 1; break;
    case LightKind::Yellow: r = g = LightCurveC[v]; break;
    case LightKind::SoftYellow: r = g = LightCurveB[v]; break;
  }
}

struct Tables {
  std::array<LightAmounts, kLightKindCount> kinds{};
  uint8_t mono[256] = {};
  Tables() {
    // The enum's values serve as indices here and in AmountsOf, so they must run from 0 to
    // kLightKindCount - 1.
    for (int k = 0; k < kLightKindCount; ++k)
      for (int raw = 0; raw < 256; ++raw) {
        int r, g, b;
        KindAmounts(static_cast<LightKind>(k), ShapeIntensity(static_cast<uint8_t>(raw)), r, g, b);
        kinds[static_cast<std::size_t>(k)].red[raw] = static_cast<uint8_t>(r);
        kinds[static_cast<std::size_t>(k)].green[raw] = static_cast<uint8_t>(g);
        kinds[static_cast<std::size_t>(k)].blue[raw] = static_cast<uint8_t>(b);
      }
    for (int raw = 0; raw < 256; ++raw) mono[raw] = static_cast<uint8_t>(ShapeIntensity(static_cast<uint8_t>(raw)));
  }
};

// Built on the first call and kept to the program's end, so pointers into it stay valid.
const Tables& T() {
  static const Tables t;
  return t;
}

}  // namespace

LightKind LightKindOf(uint32_t graphic) {
  for (const Range& r : kRanges)
    if (graphic >= r.first && graphic <= r.last) return r.kind;
  return LightKind::White;
}

const LightAmounts& AmountsOf(LightKind kind) { return T().kinds[static_cast<std::size_t>(kind)]; }
const uint8_t* MonoAmounts() { return T().mono; }
