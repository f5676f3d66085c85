#pragma once
// The 3000 hues of "hues.mul" and the one bounded way to read them. Hue number h is table index
// h - 1; every hue span, glyph blitter and effect reads its colours through HueColors, so an index
// outside the table draws as no hue instead of reading past it.
#include <array>
#include <cstdint>

constexpr int kHueCount = 3000;
constexpr int kHueColorCount = 32;

struct HueEntry {
  std::array<uint16_t, kHueColorCount> colors{};
  uint16_t tableStart = 0;
  uint16_t tableEnd = 0;
  std::array<char, 20> name{};  // not zero-terminated when 20 characters long
};

using HueTableArray = std::array<HueEntry, kHueCount>;
// The process-wide table, zero before loading.
extern HueTableArray g_HueTable;

// The 32 colours of hue table index `index`, or null (no hue) when it lies outside 0..2999.
inline const uint16_t* HueColors(int32_t index) {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(kHueCount) ? g_HueTable[static_cast<uint32_t>(index)].colors.data()
                                                                          : nullptr;
}
