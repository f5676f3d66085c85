#pragma once
// One row of a textured land triangle: texels stepped across a square texture in fixed point,
// each darkened by its own row of the shade table. Eight pixels are worked out side by side.
#include <cstdint>

// The start values at the row's first pixel and their steps per pixel, all with 12 fraction bits:
// texture coordinates u (across) and v (down), and the darkness `light` (a shade table row).
struct TexelSpan {
  int32_t u = 0, v = 0, light = 0;
  int32_t du = 0, dv = 0, dl = 0;
};

// Writes `count` pixels of a square texture of side 1 << `shift` (6 or 7; its texels are
// little-endian). Pixel i shows the texel at ((u + i du) >> 12, (v + i dv) >> 12), both wrapped
// around the square, with each 5-bit channel c made c * (32 - d) / 32 for the darkness
// d = (light + i dl) >> 12 held within 0..31. The grey form first maps each texel through the
// grey-scale table.
void DrawTexelSpan(uint16_t* dst, int32_t count, const uint8_t* texels, int32_t shift, const TexelSpan& s);
void DrawTexelSpanGrey(uint16_t* dst, int32_t count, const uint8_t* texels, int32_t shift, const TexelSpan& s);
