#pragma once
// Measuring and wrapping 16-bit text in the current Unicode font. Every line is 18 pixels high.
//
// The advance of a character: the space width for a space; otherwise its glyph's x offset + width
// (0 without a glyph) + 1 when italic + 1 when bold + 1 when soft edge is off.
#include <cstdint>
#include <vector>

int UnicodeCharWidth(char16_t c);
int UnicodeStringWidth(const char16_t* s);
int UnicodeStringWidthN(int n, const char16_t* s);
// The advances up to the first space, or up to and including the first character after which
// UnicodeCanBreak allows a break.
int UnicodeWordWidth(const char16_t* s);
// Width of the spaces and the characters that have a glyph; height 18; third 0.
void UnicodeCalcInfo(const char16_t* s, int32_t* width, int32_t* height, int32_t* third);
// The index of the last character of the first line, or -2 when the whole text fits.
int UnicodeFindWrap(const char16_t* s, int width);
void UnicodeCalcInfoWrap(const char16_t* s, int width, int32_t* largestWidth, int32_t* height, int32_t* third);
// How many leading characters keep the running advance strictly below the width.
int UnicodeCountFit(const char16_t* s, int width);
// Where character n of the wrapped text begins (x within its line, y = 18 x line index).
void UnicodeGetWrapEndXY(int n, const char16_t* s, int width, int32_t* x, int32_t* y);
int UnicodeFitInBox(const char16_t* s, int width, int boxWidth, int boxHeight);

// One line of the wrapped layout: characters [start, start + length) of the text.
struct UnicodeLine {
  int start = 0;
  int length = 0;
};
// The lines of the wrapped layout: each line ends where UnicodeFindWrap says; one space, line feed
// or carriage return after a line's end is dropped.
std::vector<UnicodeLine> UnicodeWrapLines(const char16_t* s, int length, int width);
// A line's width: the advances of its spaces and of its characters that have a glyph.
int UnicodeLineWidth(const char16_t* s, int length);
