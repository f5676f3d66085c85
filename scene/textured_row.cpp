/*
 * Fills rows of 16-bit pixels from a lit texture, stepping texture position and light in fixed
 * point. The public draw functions choose a plain or an AVX2 version on their first call and keep
 * that choice. A joined draw fills one row from two gradients that meet at a split column.
 */
#include "scene/textured_row.h"

#include <cstring>

#include "core/le_bytes.h"
#include "scene/textured_row_avx2.h"

namespace {

inline uint16_t TexelAt(const TexturedRow& r, int32_t u, int32_t v) {
  // The masks make the texture repeat. With mask 63 and shift 6, whole parts v = 65 and u = 3 give
  // (1 << 6) | 3 = 67, byte offset 134; a coordinate of -1 wraps to 63.
  const size_t at = static_cast<size_t>((((v >> kTexturedRowFix) & r.mask) << r.shift) | ((u >> kTexturedRowFix) & r.mask));
  return LoadLE16(r.texels + 2 * at);
}

#if defined(__x86_64__)
// Only functions marked this way may use AVX2 instructions, so they must be reached through the
// processor test in the pickers.
__attribute__((target("avx2"))) void DrawTexturedRowAvx2(uint16_t* dst, int32_t n, const TexturedRow& r) {
  texturedrow::DrawRow(dst, n, texturedrow::Square(r), texturedrow::StartOf(r));
}

__attribute__((target("avx2"))) void DrawJoinedRowsAvx2(uint16_t* dst, int32_t split, int32_t n, const TexturedRow& first,
                                                        const TexturedRow& second, int32_t secondStart) {
  // The texture square is taken from the first row alone, so both rows must use the same texture.
  texturedrow::DrawJoinedRows(dst, split, n, texturedrow::Square(first), texturedrow::StartOf(first), texturedrow::StartOf(second),
                              secondStart);
}
#endif

using RowFunction = void (*)(uint16_t*, int32_t, const TexturedRow&);
using JoinedFunction = void (*)(uint16_t*, int32_t, int32_t, const TexturedRow&, const TexturedRow&, int32_t);

RowFunction PickRow() {
#if defined(__x86_64__)
  if (TexturedRowsUseAvx2()) return &DrawTexturedRowAvx2;
#endif
  return &DrawTexturedRowPlain;
}

JoinedFunction PickJoined() {
#if defined(__x86_64__)
  if (TexturedRowsUseAvx2()) return &DrawJoinedRowsAvx2;
#endif
  return &DrawJoinedTexturedRowsPlain;
}

}  // namespace

bool TexturedRowsUseAvx2() {
#if defined(__x86_64__)
  // The processor is asked once and the answer is kept.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
#else
  return false;
#endif
}

void DrawTexturedRowPlain(uint16_t* dst, int32_t n, const TexturedRow& r) {
  int32_t u = r.u, v = r.v, light = r.light;
  for (int32_t i = 0; i < n; ++i) {
    // Fractions stay in the running sums and are dropped only for the lookup, so a step of half a
    // texel shows each texel twice.
    dst[i] = ShadeTexel(TexelAt(r, u, v), light >> kTexturedRowFix);
    u += r.du;
    v += r.dv;
    light += r.dl;
  }
}

void DrawJoinedTexturedRowsPlain(uint16_t* dst, int32_t split, int32_t n, const TexturedRow& first,
                                 const TexturedRow& second, int32_t secondStart) {
  DrawTexturedRowPlain(dst, split, first);
  // The second row's start values belong to column secondStart, so they are advanced to the split:
  // split 10 and secondStart 7 call From(3).
  DrawTexturedRowPlain(dst + split, n - split, second.From(split - secondStart));
}

void DrawTexturedRow(uint16_t* dst, int32_t n, const TexturedRow& row) {
  static const RowFunction draw = PickRow();
  draw(dst, n, row);
}

void DrawJoinedTexturedRows(uint16_t* dst, int32_t split, int32_t n, const TexturedRow& first, const TexturedRow& second,
                            int32_t secondStart) {
  static const JoinedFunction draw = PickJoined();
  draw(dst, split, n, first, second, secondStart);
}
