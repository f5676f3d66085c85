#pragma once
// Making and naming colours: 8-bit channels to 5-5-5 pixels, the colour strings of "ks.cfg", and
// the 256-colour palette of "palette.mul".
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Each 8-bit value (low 8 bits only) shifted right by 3, then red << 10 | green << 5 | blue.
uint16_t RGBTo16(int red, int green, int blue);

// "#rrggbb" gives that 5-5-5 colour (bad or missing digits count as 0); text beginning with "-"
// gives the negative number it reads (a hue number given directly); any other text is a decimal
// 0xRRGGBB value, returned as its 5-5-5 colour.
int32_t ParseColorString(const char* text);

constexpr size_t kPaletteBytes = 768;
using Palette = std::array<uint8_t, kPaletteBytes>;  // 256 triples of red, green, blue

// The first 768 bytes of "palette.mul"; a shorter file fills what it has, the rest stays 0.
Palette ParsePalette(std::span<const uint8_t> bytes);

// The palette loaded at start-up (zero when "palette.mul" was missing).
Palette& ThePalette();
