#pragma once
// Drawing 16-bit text in the current Unicode font and style. Targets are (first pixel, pitch in
// pixels) of a 16-bit buffer with a clip inside it; colours are pixel values as they go into the
// buffer; y is the top of the (18-pixel) line.
#include <cstdint>

#include "core/screen_rect.h"

void UnicodeDrawString(uint16_t* pixels, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                       const ScreenRect& clip);
// Characters whose index lies in first..last (inclusive, spaces counted) in the selected colour.
void UnicodeDrawStringSel(uint16_t* pixels, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                          const ScreenRect& clip, uint16_t selectedColour, int first, int last);
void UnicodeDrawStringWrap(uint16_t* pixels, int width, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                           const ScreenRect& clip, bool centred);
void UnicodeDrawStringWrapSel(uint16_t* pixels, int width, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                              const ScreenRect& clip, uint16_t selectedColour, int first, int last);
// One line, cut and ended with three dots when wider than clip.right - x.
void UnicodeDrawStringEllips(uint16_t* pixels, int pitch, const char16_t* s, int x, int y, uint16_t colour,
                             const ScreenRect& clip);
