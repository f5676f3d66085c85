#pragma once
// The one-pixel outline of 16-bit text drawn into a bitmap (Unicode barks and the typed line).
#include <cstdint>

// For every pixel off the border that is neither 0 nor colour, each of its 8 neighbours that is 0
// becomes colour; pixels set to colour are not grown further.
void DrawBarkOutline(uint16_t* pixels, int width, int height, uint16_t colour);
