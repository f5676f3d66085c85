/*
 * Writes one row of glyph pixels in up to three passes: optional shading into a local copy, one
 * span chosen by the hue, then the 5-6-5 conversion of what the span wrote.
 */
#include "render/glyph_pixels.h"

#include "core/config.h"
#include "render/hue_table.h"
#include "render/pixel_format.h"
#include "render/spans.h"

namespace {

constexpr int kMaxGlyphRow = 255;

// Channels stop at 1, so a visible pixel never becomes 0, the transparent value: with d = 3,
// channels 10, 2, 0 become 7, 1, 1.
uint16_t Lower(uint16_t s, int d) {
  int r = (s >> 10) & 31, g = (s >> 5) & 31, b = s & 31;
  r = r - d < 1 ? 1 : r - d;
  g = g - d < 1 ? 1 : g - d;
  b = b - d < 1 ? 1 : b - d;
  return static_cast<uint16_t>(r << 10 | g << 5 | b);
}

}  // namespace

bool GlyphShadingOn() { return Config().shadedFonts; }
bool GlyphUse565() { return Use565(); }

void DrawGlyphRow(uint16_t* dst, const uint16_t* src, int count, const GlyphRowStyle& style) {
  if (count <= 0) return;
  if (count > kMaxGlyphRow) count = kMaxGlyphRow;
  uint16_t shaded[kMaxGlyphRow];
  const uint16_t* row = src;
  if (style.shade > 0) {
    for (int i = 0; i < count; ++i) shaded[i] = src[i] ? Lower(src[i], style.shade) : 0;
    row = shaded;
  }
  const int32_t index = style.hue - 1;
  if (style.hue <= 0 || !HueColors(index)) {
    SpanCopyTransparent(dst, row, count);
  } else if (style.partialHue) {
    SpanFontPartialHue(dst, row, count, index);
  } else {
    CurrentHueIndex = index;
    SpanHueTransparent(dst, row, count);
  }
  // Tests the glyph row, not dst, so the background under transparent pixels is left unconverted.
  if (style.use565)
    for (int i = 0; i < count; ++i)
      if (row[i]) dst[i] = Convert555To565(dst[i]);
}

uint16_t HighlightColour() {
  const uint16_t* h = HueColors(53);
  return h ? h[30] : 0;
}
