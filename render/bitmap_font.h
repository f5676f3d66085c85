#pragma once
// CFont: one bitmap font of "fonts.mul": a glyph for each character 32 to 255 (a small 16-bit
// picture, 0 = transparent) with its descent, the rows of the glyph below the baseline row.
//
// "fonts.mul": for each of 25 slots a header byte (0: empty slot, nothing follows), otherwise 224
// glyph records for characters 32..255: u8 width, u8 height, u8 descent, then width x height
// little-endian 16-bit pixels row by row.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/screen_rect.h"

struct FontGlyph {
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint16_t> pixels;  // width x height
};

class CFont {
 public:
  static constexpr int kFirstChar = 32;
  static constexpr int kGlyphCount = 224;

  CFont();
  ~CFont();
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // The stored glyph record of a character 32..255 (also one of width 0), or null.
  const FontGlyph* glyph(unsigned ch) const;
  // A character has a glyph when it is 32..255 and its width is not 0.
  bool hasGlyph(unsigned ch) const;
  int width(unsigned ch) const;
  int descent(unsigned ch) const;

  // Draws the glyph with its last row on y + descent; answers its width, or 0 when it has no glyph
  // or does not fit horizontally in the clip (then nothing is drawn).
  int DrawGlyph(int x, int y, int32_t hue, unsigned ch, uint16_t* pixels, int pitch, const ScreenRect& clip) const;

  int32_t partialHue = 0;
  std::array<FontGlyph, kGlyphCount> glyphs;
  std::array<int32_t, kGlyphCount> descents{};
  std::array<bool, kGlyphCount> present{};
};

constexpr int kFontSlots = 25;
using FontTable = std::array<std::unique_ptr<CFont>, kFontSlots>;

// The fonts of a "fonts.mul" image. A slot whose records run past the end of the file is reported
// and left empty, and so are the slots after it.
FontTable ParseFontsFile(const uint8_t* data, std::size_t size);
