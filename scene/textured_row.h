#pragma once
// One row of a textured, shaded land triangle: texel coordinates and darkness stepped across the
// row in fixed point, each texel read with its coordinates wrapped around the square and darkened.
// The row runs as a plain loop, or eight pixels a step with AVX2 where the processor has it; both
// give the same pixels.
#include <cstdint>

constexpr int kTexturedRowFix = 12;  // fraction bits of the coordinates and the darkness

struct TexturedRow {
  const uint8_t* texels = nullptr;  // size x size little-endian texels
  int32_t mask = 0;                 // size - 1
  int32_t shift = 0;                // size is 1 << shift
  int32_t u = 0, v = 0, light = 0;  // at the first pixel
  int32_t du = 0, dv = 0, dl = 0;   // from one pixel to the next
  // The same row from its pixel `pixel` on, its values stepped there as the row steps them.
  TexturedRow From(int32_t pixel) const {
    TexturedRow r = *this;
    r.u = Stepped(u, du, pixel);
    r.v = Stepped(v, dv, pixel);
    r.light = Stepped(light, dl, pixel);
    return r;
  }
  // start + step * count, wrapping as repeated steps wrap.
  static int32_t Stepped(int32_t start, int32_t step, int32_t count) {
    return static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(step) * static_cast<uint32_t>(count));
  }
};

// Writes n pixels of the row to dst.
void DrawTexturedRow(uint16_t* dst, int32_t n, const TexturedRow& row);
// Two rows side by side in one pass: pixels [0, split) of `first`, then [split, n) of `second`,
// whose values are those of its own first pixel dst[secondStart] (secondStart <= split: the second
// row may begin under the first's end). The same pixels as drawing the two.
void DrawJoinedTexturedRows(uint16_t* dst, int32_t split, int32_t n, const TexturedRow& first, const TexturedRow& second,
                            int32_t secondStart);
// True when the rows run eight pixels a step (the processor has AVX2).
bool TexturedRowsUseAvx2();
// The plain loops, whatever the processor.
void DrawTexturedRowPlain(uint16_t* dst, int32_t n, const TexturedRow& row);
void DrawJoinedTexturedRowsPlain(uint16_t* dst, int32_t split, int32_t n, const TexturedRow& first,
                                 const TexturedRow& second, int32_t secondStart);

// A texel darkened by `darkness` rows of the shade table: every 5-bit channel c becomes
// c * (32 - darkness) / 32, rounded down. The three channels are spread apart in one word so that a
// single multiplication scales them all (each product, up to 31 * 33, fits in its own 10 bits).
inline uint16_t ShadeTexel(uint16_t texel, int32_t darkness) {
  const uint32_t spread = (texel * 0x10001u) & 0x03E07C1Fu;
  const uint32_t scaled = (spread * static_cast<uint32_t>(32 - darkness)) >> 5;
  return static_cast<uint16_t>((scaled & 0x7C1Fu) | ((scaled >> 16) & 0x03E0u));
}
