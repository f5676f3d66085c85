#pragma once
// Colours from their parts and from text: 8-bit channels to a 5-5-5 colour, and the colour strings
// of "ks.cfg" and the credits file.
#include <cstdint>

// Each 8-bit value (low 8 bits only) shifted right by 3, then red << 10 | green << 5 | blue.
uint16_t RGBTo16(int red, int green, int blue);

// "#rrggbb" gives that 5-5-5 colour (bad or missing digits count as 0); text beginning with "-"
// gives the negative number it reads (a hue number given directly); any other text is a decimal
// 0xRRGGBB value, returned as its 5-5-5 colour.
int32_t ParseColorString(const char* text);
