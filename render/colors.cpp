/*
 * Copies palette bytes into a zero-filled table and holds the one shared palette.
 */
#include "render/colors.h"

#include <algorithm>

Palette ParsePalette(std::span<const uint8_t> bytes) {
  Palette p{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), kPaletteBytes), p.begin());
  return p;
}

Palette& ThePalette() {
  static Palette p{};
  return p;
}
