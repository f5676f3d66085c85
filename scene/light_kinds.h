#pragma once
// The colours of light in the coloured light pass. A light source's graphic picks its kind; the
// kind says how much an intensity v (0 no light .. 31 full light) of its shape lowers the red,
// green and blue darkness of a covered pixel. Shape bytes are signed; values outside 0..31 count
// as the nearest of them.
#include <cstdint>

enum class LightKind : uint8_t { White, DimWhite, Blue, Green, Violet, Red, Orange, SoftOrange, Yellow, SoftYellow };
constexpr int kLightKindCount = 10;

// The response curves, indexed by v = 0..31.
extern const uint8_t LightCurveA[32];
extern const uint8_t LightCurveB[32];
extern const uint8_t LightCurveC[32];
extern const uint8_t LightCurveD[32];

// The kind of a light object's graphic (white for every graphic not listed).
LightKind LightKindOf(uint32_t graphic);

// What one raw shape byte lowers each darkness channel by, for one kind (and, for the plain pass,
// the one darkness value).
struct LightAmounts {
  uint8_t red[256];
  uint8_t green[256];
  uint8_t blue[256];
};
const LightAmounts& AmountsOf(LightKind kind);
// The plain pass: the intensity itself.
const uint8_t* MonoAmounts();
// The intensity a raw shape byte stands for: the signed byte kept to 0..31.
inline int ShapeIntensity(uint8_t raw) {
  const int v = static_cast<int8_t>(raw);
  return v < 0 ? 0 : (v > 31 ? 31 : v);
}
