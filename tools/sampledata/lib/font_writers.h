#pragma once
// The fonts of the sample installation, drawn from GNU Unifont ("/usr/share/unifont/unifont.hex",
// Debian package unifont; KESTRA_UNIFONT_HEX names another copy): "fonts.mul" (25 bitmap fonts of
// the characters 32..255 in several styles) and the Unicode fonts "unifont.mul" (every glyph),
// "unifont1.mul" (Latin, Greek, Cyrillic and punctuation) and "unifont2.mul" (characters 32..255,
// bold).
#include <cstdint>
#include <vector>

namespace sampledata {

// Empty when Unifont cannot be read. The images are built once per process and cached.
const std::vector<uint8_t>& SampleFontsMul();
const std::vector<uint8_t>& SampleUnicodeFont(int variant);

void RegisterFontWriters();

}  // namespace sampledata
