/*
 * Paints Unicode text into a 16-bit pixel buffer from one-bit glyph rows. The string functions
 * split or trim the text and mostly pass each line to DrawRun, which moves a pen along it,
 * resolves the colour of each character and hands the glyph to PaintGlyph for clipping, lean, bold
 * and soft edge. Style and spacing come from the global font state, read at the start of a run, so
 * they must be set before drawing. UnicodeCharPainter captures that state once for callers that
 * place characters themselves.
 */
#include "render/unicode_draw.h"

#include <bit>
#include <cstring>
#include <vector>

#include "core/unicode_text.h"
#include "render/glyph_pixels.h"
#include "render/unicode_font.h"
#include "render/unicode_layout.h"

namespace {

struct Target {
  uint16_t* pixels;
  int pitch;
  const ScreenRect& clip;

  void Plot(int px, int py, uint16_t c) const {
    if (RectHoldsPoint(clip, px, py))
      pixels[static_cast<std::ptrdiff_t>(py) * pitch + px] = c;
  }
  // Draws the half-open range from..to, cut to the clip; if nothing is left after cutting, the
  // loop does not run.
  void Underline(int from, int to, int y, uint16_t c) const {
    const int row = y + kUnicodeUnderlineRow;
    if (row < clip.top || row >= clip.bottom) return;
    if (from < clip.left) from = clip.left;
    if (to > clip.right) to = clip.right;
    uint16_t* line = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
    for (int px = from; px < to; ++px) line[px] = c;
  }
};

struct Style {
  bool italic, bold, underline, soft;
};

Style CurrentStyle(bool withSoftEdge) {
  return {UnicodeIsItalic(), UnicodeIsBold(), UnicodeIsUnderlined(), withSoftEdge && UnicodeGetSoftEdge()};
}

// Paints a row's pixels: the set bits of `bits` (bit 31 = column 0) from column `base` on.
inline void PaintBits(uint16_t* line, int base, uint32_t bits, uint16_t colour, bool inside, const ScreenRect& clip) {
  // Takes the set bits from left to right and clears each one, so the work depends on the ink and
  // not on the width.
  while (bits) {
    const int x = std::countl_zero(bits);
    bits ^= 0x80000000u >> x;
    const int px = base + x;
    if (inside || (px >= clip.left && px < clip.right)) line[px] = colour;
  }
}

// Paints the ink pixels of one glyph with its left edge at left and its rows from top on. Italic
// leans row cy right by (height - 1 - cy) / 2; bold also paints the right neighbour of each ink
// pixel; soft edge paints the first ink pixel of each row (and its bold twin) at half brightness.
void PaintGlyph(const Target& t, const uint8_t* rows, int width, int height, int left, int top, uint16_t colour,
                const Style& st) {
  const ScreenRect& clip = t.clip;
  // Rows outside the clip are dropped up front: with clip.top 10 and top 7, painting starts at row
  // 3. The horizontal limits are handled later because the lean differs by row.
  const int firstRow = clip.top - top > 0 ? clip.top - top : 0;
  const int endRow = clip.bottom - top < height ? clip.bottom - top : height;
  if (firstRow >= endRow || width <= 0) return;
  const int bytesPerRow = (width + 7) / 8;
  // The mask removes the bit that each channel would shift into its neighbour, so 0x7FFF becomes
  // 0x3DEF.
  const uint16_t half = static_cast<uint16_t>((colour >> 1) & 0x3DEF);
  const int bold = st.bold ? 1 : 0;
  // The top row leans furthest: a glyph 16 rows high leans 7 pixels there and 0 at the bottom.
  const int maxLean = st.italic ? (height - 1) / 2 : 0;
  // Tested with the greatest lean and the bold pixel included, so a true result covers every row
  // and the per-pixel column tests can be left out.
  const bool inside = left >= clip.left && left + width + maxLean + bold <= clip.right;
  // A row and its bold twin must fit in 32 bits; otherwise the twin of the last column would be
  // shifted out of the word.
  const bool fitsWord = width + bold <= 32;
  for (int cy = firstRow; cy < endRow; ++cy) {
    const uint8_t* row = rows + static_cast<std::ptrdiff_t>(cy) * bytesPerRow;
    uint16_t* line = t.pixels + static_cast<std::ptrdiff_t>(top + cy) * t.pitch;
    const int base = left + (st.italic ? (height - 1 - cy) / 2 : 0);
    if (fitsWord) {
      // Packs the row with its leftmost pixel in bit 31, so that a shift right by one moves the
      // ink one column to the right.
      uint32_t ink = static_cast<uint32_t>(row[0]) << 24;
      if (bytesPerRow > 1) {
        ink |= static_cast<uint32_t>(row[1]) << 16;
        for (int b = 2; b < bytesPerRow; ++b) ink |= static_cast<uint32_t>(row[b]) << (24 - 8 * b);
      }
      // For width 12 this keeps bits 31..20. The guard is needed because shifting a 32-bit value
      // by 32 is undefined.
      if (width < 32) ink &= ~(0xFFFFFFFFu >> width);  // columns past the width are not ink
      // Leaving blank rows here also guarantees that the search for the first ink bit below finds
      // one.
      if (!ink) continue;
      // Ink in columns 0 and 3 becomes columns 0, 1, 3 and 4 when bold.
      uint32_t all = bold ? ink | ink >> 1 : ink;
      uint32_t soft = 0;
      if (st.soft) {
        const uint32_t first = 0x80000000u >> std::countl_zero(ink);
        // The first pixel and its bold twin, unless the twin is itself an ink pixel.
        soft = first | (bold ? (first >> 1) & ~ink : 0);
        // The soft pixels leave the main set, so each pixel is painted once and in one colour.
        all &= ~soft;
      }
      if (inside && !soft) {
        // The common case, unclipped and of one colour: every pixel of the row's span is
        // rewritten without a branch, ink taking the colour and the rest keeping what is there.
        uint16_t* p = line + base;
        const int span = width + bold;
        for (int x = 0; x < span; ++x) {
          const uint16_t keep = p[x];
          p[x] = (all << x) & 0x80000000u ? colour : keep;
        }
        continue;
      }
      // Reached when the row is clipped or has a soft edge; the two sets do not overlap, so their
      // order is free.
      PaintBits(line, base, all, colour, inside, clip);
      if (soft) PaintBits(line, base, soft, half, inside, clip);
      continue;
    }
    // Glyphs too wide for one word are painted bit by bit from left to right. The order matters
    // for bold: an ink pixel overwrites the twin its left neighbour has just painted, which gives
    // the same picture as the word path.
    bool firstInk = true;
    for (int bx = 0; bx < bytesPerRow; ++bx) {
      unsigned bits = row[bx];
      while (bits) {
        const int bit = std::countl_zero(static_cast<uint8_t>(bits));
        bits &= ~(0x80u >> bit);
        const int cx = bx * 8 + bit;
        // Bits past the width are only padding to the byte boundary.
        if (cx >= width) break;
        const uint16_t c = st.soft && firstInk ? half : colour;
        firstInk = false;
        const int px = base + cx;
        if (px >= clip.left && px < clip.right) line[px] = c;
        if (bold && px + 1 >= clip.left && px + 1 < clip.right) line[px + 1] = c;
      }
    }
  }
}

// Gives the colour in the pixel layout now in use. Letter n returns to the run's own colour, and
// an unknown letter keeps the current one.
uint16_t EscapeColour(char16_t letter, uint16_t current, uint16_t given) {
  const bool wide = GlyphUse565();
  switch (letter) {
    case u'F': return wide ? 0x633B : 0x319B;
    case u'L': return wide ? 0xFFE0 : 0x7FE0;
    case u'M': return wide ? 0xF800 : 0x7C00;
    case u'R': return wide ? 0x94B2 : 0x4A52;
    case u'n': return given;
    default: return current;
  }
}

// One line of s[0..length) from pen x. With escapes, "^" and a letter may change the colour; with
// a selection, characters first..last take the selected colour.
void DrawRun(const Target& t, const char16_t* s, int length, int x, int y, uint16_t given, bool escapes,
             bool selection, uint16_t selectedColour, int first, int last) {
  const Style st = CurrentStyle(true);
  const UnicodeRunMetrics m = UnicodeRunMetrics::Current();
  const int space = m.space;
  const uint16_t highlight = escapes ? HighlightColour() : 0;
  uint16_t current = given;
  int pen = x;
  for (int i = 0; i < length; ++i) {
    const char16_t c = s[i];
    // The selected colour overrides the current one only for characters first..last, both
    // included; the current colour itself is left as it was.
    const uint16_t colour = selection && i >= first && i <= last ? selectedColour : current;
    if (c == u' ') {
      if (st.underline) t.Underline(pen, pen + space, y, colour);
      pen += space;
      continue;
    }
    if (escapes && c == u'^' && i + 1 < length) {
      const char16_t letter = s[i + 1];
      // Once the current colour equals the highlight colour, escapes no longer change it for the
      // rest of the run.
      if (current != highlight) current = EscapeColour(letter, current, given);
      // The pair is swallowed if the colour now differs from the given one or the letter is n. In
      // the given colour, an unknown pair such as "^x" is therefore drawn as text.
      if (current != given || letter == u'n') {
        ++i;
        continue;
      }
    }
    int xo, yo, w, h;
    const uint8_t* rows = m.Glyph(c, &xo, &yo, &w, &h);
    // A character without a glyph takes no room and gets no underline.
    if (!rows) continue;
    PaintGlyph(t, rows, w, h, pen + xo, y + yo, colour, st);
    // With offset 1, width 6 and extra 1 the pen moves 8 pixels, and the underline spans the same
    // 8 so that it joins the next character's.
    const int advance = xo + w + m.extra;
    if (st.underline) t.Underline(pen, pen + advance, y, colour);
    pen += advance;
  }
}

int Length(const char16_t* s) { return s ? UnicodeStrLen(s) : 0; }

}  // namespace

void UnicodeDrawString(uint16_t* pixels, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                       const ScreenRect& clip) {
  if (!pixels || !s) return;
  DrawRun({pixels, pitch, clip}, s, Length(s), x, y, colour, UnicodeGetColorEscapes(), false, 0, 0, -1);
}

void UnicodeDrawStringSel(uint16_t* pixels, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                          const ScreenRect& clip, uint16_t selectedColour, int first, int last) {
  if (!pixels || !s) return;
  // Escapes are off here, so "^" is drawn as text.
  DrawRun({pixels, pitch, clip}, s, Length(s), x, y, colour, false, true, selectedColour, first, last);
}

void UnicodeDrawStringWrap(uint16_t* pixels, int width, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                           const ScreenRect& clip, bool centred) {
  if (!pixels || !s) return;
  const Target t{pixels, pitch, clip};
  const bool escapes = UnicodeGetColorEscapes();
  const std::vector<UnicodeLine> lines = UnicodeWrapLines(s, Length(s), width);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int top = y + kUnicodeLineHeight * static_cast<int>(i);
    // A glyph's rows lie within -128..254 rows of its line's top.
    if (top - 128 >= clip.bottom) break;
    // Lines above the clip are passed over, while the first line below it ends the loop, since
    // tops only increase.
    if (top + 254 < clip.top) continue;
    const UnicodeLine& l = lines[i];
    const int left = centred ? x + (width - UnicodeLineWidth(s + l.start, l.length)) / 2 : x;
    DrawRun(t, s + l.start, l.length, left, top, colour, escapes, false, 0, 0, -1);
  }
}

void UnicodeDrawStringWrapSel(uint16_t* pixels, int width, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                              const ScreenRect& clip, uint16_t selectedColour, int first, int last) {
  if (!pixels || !s) return;
  const Target t{pixels, pitch, clip};
  const std::vector<UnicodeLine> lines = UnicodeWrapLines(s, Length(s), width);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const UnicodeLine& l = lines[i];
    // The selection is given in positions of the whole text and is rebased to the line: 10..14
    // becomes -2..2 on a line that starts at 12, which selects its first three characters.
    DrawRun(t, s + l.start, l.length, x, y + kUnicodeLineHeight * static_cast<int>(i), colour, false, true,
            selectedColour, first - l.start, last - l.start);
  }
}

// Draws the text whole if it fits before the clip's right edge; otherwise it cuts the text and
// puts dots in its place. The cut form has no soft edge and draws escapes as text.
void UnicodeDrawStringEllips(uint16_t* pixels, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                             const ScreenRect& clip) {
  if (!pixels || !s) return;
  const int length = Length(s);
  if (UnicodeStringWidth(s) <= clip.right - x) {
    UnicodeDrawString(pixels, pitch, s, x, y, colour, clip);
    return;
  }
  const Target t{pixels, pitch, clip};
  const Style st = CurrentStyle(false);
  const int extra = 1 + (st.bold ? 1 : 0) + (st.italic ? 1 : 0);
  const int dots = 3 * UnicodeCharWidth(u'.');
  int pen = x, dotsDrawn = 0;
  bool cutting = false;
  for (int i = 0; i < length && dotsDrawn < 3; ++i) {
    int xo, yo, w, h;
    const uint8_t* rows = UnicodeGetGlyph(s[i], &xo, &yo, &w, &h);
    // Room for three dots is kept free at every step: with dots 9 and the right edge at 100, a
    // glyph ending at 92 starts the cut because 101 exceeds 100. From then on each remaining
    // character is replaced by a dot, up to three.
    if (!cutting && pen + xo + w + dots > clip.right) cutting = true;
    if (cutting) {
      rows = UnicodeGetGlyph(u'.', &xo, &yo, &w, &h);
      ++dotsDrawn;
    }
    if (rows) PaintGlyph(t, rows, w, h, pen + xo, y + yo, colour, st);
    const int advance = w + xo + extra;
    if (st.underline) t.Underline(pen, pen + advance, y, colour);
    pen += advance;
  }
}

// Captures style and metrics at construction, so later changes to the global font state do not
// affect this painter.
UnicodeCharPainter::UnicodeCharPainter(uint16_t* pixels, int pitch, const ScreenRect& clip)
    : pixels_(pixels), pitch_(pitch), clip_(clip) {
  const Style st = CurrentStyle(true);
  italic_ = st.italic;
  bold_ = st.bold;
  underline_ = st.underline;
  soft_ = st.soft;
  const UnicodeRunMetrics m = UnicodeRunMetrics::Current();
  file_ = m.file;
  space_ = m.space;
  extra_ = m.extra;
}

int UnicodeCharPainter::Advance(char16_t c) const {
  const UnicodeRunMetrics m{file_, space_, extra_};
  return m.MeasuredAdvance(c);
}

bool UnicodeCharPainter::HasGlyph(char16_t c) const {
  // A space is handled by width alone, so it counts as having no glyph.
  if (c == u' ') return false;
  int xo, yo, w, h;
  return file_->Glyph(c, &xo, &yo, &w, &h) != nullptr;
}

// Returns the distance to the next character. With null pixels it paints nothing but still returns
// that distance, and a character without a glyph returns 0.
int UnicodeCharPainter::Draw(char16_t c, int x, int y, uint16_t colour) const {
  const Target t{pixels_, pitch_, clip_};
  if (c == u' ') {
    if (underline_ && pixels_) t.Underline(x, x + space_, y, colour);
    return space_;
  }
  int xo, yo, w, h;
  const uint8_t* rows = file_->Glyph(c, &xo, &yo, &w, &h);
  if (!rows) return 0;
  if (pixels_) PaintGlyph(t, rows, w, h, x + xo, y + yo, colour, Style{italic_, bold_, underline_, soft_});
  const int advance = xo + w + extra_;
  if (underline_ && pixels_) t.Underline(x, x + advance, y, colour);
  return advance;
}
