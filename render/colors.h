#pragma once
// Making and naming colours: 8-bit channels to 5-5-5 pixels and the colour strings of "ks.cfg"
// (core/color_string.h), and the 256-colour palette of "palette.mul".
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/color_string.h"

constexpr size_t kPaletteBytes = 768;
using Palette = std::array<uint8_t, kPaletteBytes>;  // 256 triples of red, green, blue

// The first 768 bytes of "palette.mul"; a shorter file fills what it has, the rest stays 0.
Palette ParsePalette(std::span<const uint8_t> bytes);

// The palette loaded at start-up (zero when "palette.mul" was missing).
Palette& ThePalette();
