/*
 * Parses a font file into a table of fonts and draws single glyphs into 16-bit pixels.
 * ParseFontsFile fills each font's glyphs, descents and presence flags together under one index,
 * the character minus kFirstChar. The lookups go through glyph(), which rejects characters out of
 * range or not present, before they touch those arrays. DrawGlyph places and clips a glyph, then
 * leaves each row to DrawGlyphRow.
 */
#include "render/bitmap_font.h"

#include "core/ks_report.h"
#include "render/glyph_pixels.h"

CFont::CFont() { KSReport::message("CFont::CFont(): begin.\n"); }

CFont::~CFont() { KSReport::trace("CFont::~CFont()\n"); }

const FontGlyph* CFont::glyph(unsigned ch) const {
  if (ch < kFirstChar || ch >= kFirstChar + kGlyphCount || !present[ch - kFirstChar]) return nullptr;
  return &glyphs[ch - kFirstChar];
}

bool CFont::hasGlyph(unsigned ch) const {
  const FontGlyph* g = glyph(ch);
  return g && g->width != 0;
}

int CFont::width(unsigned ch) const { return hasGlyph(ch) ? glyphs[ch - kFirstChar].width : 0; }

// Unlike width(), this also answers for a present glyph of zero width.
int CFont::descent(unsigned ch) const { return glyph(ch) ? descents[ch - kFirstChar] : 0; }

int CFont::DrawGlyph(int x, int y, int32_t hue, unsigned ch, uint16_t* pixels, int pitch, const ScreenRect& clip) const {
  if (!hasGlyph(ch)) return 0;
  const FontGlyph& g = glyphs[ch - kFirstChar];
  const int w = g.width, h = g.height;
  // The bottom row lands on y + descent: with y = 20, descent 2 and h = 10, the rows are 13 to 22.
  const int top = y + descents[ch - kFirstChar] - h + 1;
  // A glyph that crosses the left or right edge is dropped whole and advances by 0, while the top
  // and bottom edges cut it row by row.
  if (x < clip.left || x + w - 1 >= clip.right) return 0;
  const int first = clip.top - top > 0 ? clip.top - top : 0;
  const int last = clip.bottom - top - 1 < h - 1 ? clip.bottom - top - 1 : h - 1;
  if (first > last || !pixels) return w;
  GlyphRowStyle style;
  style.hue = hue;
  style.partialHue = partialHue == 1;
  style.use565 = GlyphUse565();
  const bool shaded = GlyphShadingOn();
  for (int row = first; row <= last; ++row) {
    // Counted from the first drawn row, the shade runs 0, 1, 1, 2, 2.
    style.shade = shaded ? (row - first + 1) / 2 : 0;
    uint16_t* dst = pixels + static_cast<std::ptrdiff_t>(top + row) * pitch + x;
    DrawGlyphRow(dst, g.pixels.data() + static_cast<std::size_t>(row) * w, w, style);
  }
  return w;
}

FontTable ParseFontsFile(const uint8_t* data, std::size_t size) {
  FontTable fonts;
  std::size_t pos = 0;
  for (int slot = 0; slot < kFontSlots; ++slot) {
    if (!data || pos >= size) {
      KSReport::warning("FontManager::LoadFonts: 'fonts.mul' ends before font %d; fonts %d to %d are empty.\n", slot,
                        slot, kFontSlots - 1);
      break;
    }
    // A zero byte stands for an empty slot and takes no further data.
    if (data[pos++] == 0) continue;
    auto font = std::make_unique<CFont>();
    bool ok = true;
    for (int i = 0; i < CFont::kGlyphCount && ok; ++i) {
      // pos never passes size, so the unsigned subtraction cannot wrap.
      if (size - pos < 3) {
        ok = false;
        break;
      }
      const uint16_t w = data[pos], h = data[pos + 1];
      const uint8_t descent = data[pos + 2];
      pos += 3;
      const std::size_t bytes = static_cast<std::size_t>(w) * h * 2;
      if (bytes > size - pos) {
        ok = false;
        break;
      }
      FontGlyph& g = font->glyphs[i];
      g.width = w;
      g.height = h;
      g.pixels.resize(static_cast<std::size_t>(w) * h);
      for (std::size_t p = 0; p < g.pixels.size(); ++p)
        g.pixels[p] = static_cast<uint16_t>(data[pos + 2 * p] | data[pos + 2 * p + 1] << 8);
      pos += bytes;
      font->descents[i] = descent;
      font->present[i] = true;
    }
    // The next font's start is known only after this one is read in full, so parsing stops. The
    // partial font is discarded, and fonts already stored stay.
    if (!ok) {
      KSReport::warning("FontManager::LoadFonts: font %d of 'fonts.mul' runs past the end of the file; it and the "
                        "fonts after it are empty.\n",
                        slot);
      break;
    }
    fonts[slot] = std::move(font);
  }
  return fonts;
}
