#pragma once
// The fonts of the sample installation, drawn from GNU Unifont ("/usr/share/unifont/unifont.hex",
// Debian package unifont; KESTRA_UNIFONT_HEX names another copy): "fonts.mul" (25 bitmap fonts of
// the characters 32..255 in several styles) and the Unicode fonts "unifont.mul" (every glyph),
// "unifont1.mul" (Latin, Greek, Cyrillic and punctuation) and "unifont2.mul" (characters 32..255,
// bold).
#include <array>
#include <cstdint>
#include <vector>

namespace sampledata {

// One Unifont glyph: 8 or 16 columns, 16 rows; bit (width - 1 - x) of a row is column x.
struct HexGlyph {
  int width = 0;  // 0: no glyph
  std::array<uint16_t, 16> rows{};
  bool ink(int x, int y) const { return (rows[y] >> (width - 1 - x)) & 1; }
};
// Every glyph of Unifont by code point (65536 entries; all absent when Unifont cannot be read).
const std::vector<HexGlyph>& Unifont();

// Empty when Unifont cannot be read. The images are built once per process and cached.
const std::vector<uint8_t>& SampleFontsMul();
const std::vector<uint8_t>& SampleUnicodeFont(int variant);

void RegisterFontWriters();

}  // namespace sampledata
