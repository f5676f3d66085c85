#pragma once
// How the bitmap glyph blitter writes one row of glyph pixels: through the span functions, with
// the hue rule of its font, the optional shading of "ShadedFonts" and the 5-6-5 conversion of
// "use565". Zero glyph pixels are transparent. Hues are read through the one bounded hue accessor:
// a hue number outside the table draws the glyph's own colours.
#include <cstdint>

struct GlyphRowStyle {
  int32_t hue = 0;          // 0: the glyph's own colours; 1..3000: a hue number
  bool partialHue = false;  // only grey pixels take the hue
  int shade = 0;            // "ShadedFonts": each channel of the row lowered by this much, not below 1
  bool use565 = false;
};

// The glyph options of "ks.cfg" ("ShadedFonts", "use565").
bool GlyphShadingOn();
bool GlyphUse565();

// count is at most 255 (a glyph's width).
void DrawGlyphRow(uint16_t* dst, const uint16_t* src, int count, const GlyphRowStyle& style);

// Colour 30 of hue number 54: the highlight colour the Unicode colour escapes leave alone; 0 before
// the hues are loaded.
uint16_t HighlightColour();
