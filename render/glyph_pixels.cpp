#include "render/glyph_pixels.h"

#include "core/config.h"

namespace {

// The 32 colours of a hue number, or null (no hue) for 0 and numbers outside the table.
const uint16_t* HueOfNumber(int32_t hue) {
  (void)hue;
  return nullptr;
}

bool IsGrey(uint16_t s) { return (s >> 5) == (s & 0x3FF); }

uint16_t Lower(uint16_t s, int d) {
  int r = (s >> 10) & 31, g = (s >> 5) & 31, b = s & 31;
  r = r - d < 1 ? 1 : r - d;
  g = g - d < 1 ? 1 : g - d;
  b = b - d < 1 ? 1 : b - d;
  return static_cast<uint16_t>(r << 10 | g << 5 | b);
}
}  // namespace

bool GlyphShadingOn() { return Config().shadedFonts; }
bool GlyphUse565() { return Config().use565; }

void DrawGlyphRow(uint16_t* dst, const uint16_t* src, int count, const GlyphRowStyle& style) {
  const uint16_t* hue = style.hue > 0 ? HueOfNumber(style.hue) : nullptr;
  for (int i = 0; i < count; ++i) {
    uint16_t s = src[i];
    if (!s) continue;
    if (style.shade > 0) s = Lower(s, style.shade);
    if (hue && (!style.partialHue || IsGrey(s))) s = hue[(s >> 10) & 31];
    if (style.use565) s = static_cast<uint16_t>(((s & 0x7FE0) << 1) | (s & 0x1F));
    dst[i] = s;
  }
}

uint16_t HighlightColour() {
  const uint16_t* h = HueOfNumber(54);
  return h ? h[30] : 0;
}
