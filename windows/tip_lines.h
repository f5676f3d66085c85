#pragma once
// The text of a tip or notice (packet 0xA6) cut into the tips window's lines: each CR (and each 0
// byte) ends a piece; a piece wider than 214 pixels of font 6 breaks after the last space that fits
// (not one at index 0 or 1; the space is dropped), or, without such a space, after its last fitting
// character. A line holds at most 79 bytes (a longer one goes on in the next line, nothing lost);
// the window keeps at most 100 lines. A text shorter than 2 bytes gives no lines.
#include <functional>
#include <span>
#include <string>
#include <vector>

constexpr int kTipWrapWidth = 214;
constexpr std::size_t kTipLineBytes = 79;
constexpr std::size_t kTipLines = 100;

// width(text, n): the width of the first n bytes of text in font 6.
using TipMeasure = std::function<int(const char* text, int n)>;
std::vector<std::string> CutTipLines(std::span<const uint8_t> text, const TipMeasure& width);
