#pragma once
// Drawing 16-bit text in the current Unicode font and style. Targets are (first pixel, pitch in
// pixels) of a 16-bit buffer with a clip inside it; colours are pixel values as they go into the
// buffer; y is the top of the (18-pixel) line.
#include <cstdint>

#include "core/screen_rect.h"

class UnicodeFontFile;

void UnicodeDrawString(uint16_t* pixels, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                       const ScreenRect& clip);
// Characters whose index lies in first..last (inclusive, spaces counted) in the selected colour.
void UnicodeDrawStringSel(uint16_t* pixels, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                          const ScreenRect& clip, uint16_t selectedColour, int first, int last);
void UnicodeDrawStringWrap(uint16_t* pixels, int width, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                           const ScreenRect& clip, bool centred);
void UnicodeDrawStringWrapSel(uint16_t* pixels, int width, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                              const ScreenRect& clip, uint16_t selectedColour, int first, int last);
// Draws single characters in the font and style that are current when it is made (their metrics
// are taken once): a character's glyph at (x + its x offset, y + its y offset), underlined under its
// advance when the style says so. The painter keeps its own copy of the clip.
class UnicodeCharPainter {
 public:
  UnicodeCharPainter(uint16_t* pixels, int pitch, const ScreenRect& clip);
  // Answers the advance: a space's width, a glyph's x offset + width + the style's extra, 0 for a
  // character without a glyph.
  int Draw(char16_t c, int x, int y, uint16_t colour) const;
  int Advance(char16_t c) const;
  bool HasGlyph(char16_t c) const;

 private:
  uint16_t* pixels_;
  int pitch_;
  ScreenRect clip_;
  bool italic_, bold_, underline_, soft_;
  const UnicodeFontFile* file_;
  int space_;
  int extra_;
};

// One line, cut and ended with three dots when wider than clip.right - x.
void UnicodeDrawStringEllips(uint16_t* pixels, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                             const ScreenRect& clip);
