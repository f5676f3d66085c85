#pragma once
// The textured row eight pixels a step with AVX2, inline for the passes that draw many rows: only
// for code that runs where the processor has AVX2 (a function with target("avx2") that was picked
// at run time).
#include <cstdint>
#include <cstring>

#include "core/le_bytes.h"
#include "scene/textured_row.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace texturedrow {

// The texture a row reads, in the form its groups use.
struct Square {
  const uint8_t* texels;
  __m256i mask;     // size - 1, for u
  __m256i rowMask;  // (size - 1) << shift, for v already moved to its row
  __m128i vShift;   // v's fraction bits less shift
  Square() = default;
  __attribute__((target("avx2"), always_inline)) explicit Square(const TexturedRow& r)
      : texels(r.texels),
        mask(_mm256_set1_epi32(r.mask)),
        rowMask(_mm256_set1_epi32(r.mask << r.shift)),
        vShift(_mm_cvtsi32_si128(kTexturedRowFix - r.shift)) {}
};

// Eight pixels from lane values u, v and dark (see RowLanes), in the low 128 bits. The texels are read one by one
// (a gather of 32-bit words would read past the square's last texel).
__attribute__((target("avx2"), always_inline)) inline __m128i EightPixels(const Square& sq, __m256i u, __m256i v,
                                                                         __m256i dark) {
  // ((v >> fix) & mask) << shift is (v >> (fix - shift)) & (mask << shift): the low bits it
  // keeps past the shift are cleared by the mask.
  const __m256i tu = _mm256_and_si256(_mm256_srai_epi32(u, kTexturedRowFix), sq.mask);
  const __m256i tv = _mm256_and_si256(_mm256_sra_epi32(v, sq.vShift), sq.rowMask);
  const __m256i at = _mm256_or_si256(tv, tu);
  alignas(32) uint32_t index[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(index), at);
  const uint8_t* texels = sq.texels;
  __m128i t16 = _mm_cvtsi32_si128(LoadLE16(texels + 2 * static_cast<size_t>(index[0])));
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * static_cast<size_t>(index[1])), 1);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * static_cast<size_t>(index[2])), 2);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * static_cast<size_t>(index[3])), 3);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * static_cast<size_t>(index[4])), 4);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * static_cast<size_t>(index[5])), 5);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * static_cast<size_t>(index[6])), 6);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * static_cast<size_t>(index[7])), 7);
  const __m256i texel = _mm256_cvtepu16_epi32(t16);
  // The shading of ShadeTexel, lane by lane.
  const __m256i spread = _mm256_and_si256(_mm256_or_si256(texel, _mm256_slli_epi32(texel, 16)), _mm256_set1_epi32(0x03E07C1F));
  const __m256i factor = _mm256_srai_epi32(dark, kTexturedRowFix);
  const __m256i scaled = _mm256_srli_epi32(_mm256_mullo_epi32(spread, factor), 5);
  const __m256i px = _mm256_or_si256(_mm256_and_si256(scaled, _mm256_set1_epi32(0x7C1F)),
                                     _mm256_and_si256(_mm256_srli_epi32(scaled, 16), _mm256_set1_epi32(0x03E0)));
  // Lanes hold at most 15 bits: packing to 16 keeps them; the pack works per half, so the halves'
  // first quarters are joined.
  return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi32(px, px), 0x08));
}

__attribute__((target("avx2"), always_inline)) inline __m256i Lanes(int32_t start, int32_t step) {
  return _mm256_add_epi32(_mm256_set1_epi32(start),
                          _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(step)));
}

// A row's values at its first pixel and their steps from one pixel to the next, four to a vector:
// lanes 1, 2 and 3 hold u, v and light (lane 0 is not used).
struct RowStart {
  __m128i at, step;
};

__attribute__((target("avx2"), always_inline)) inline RowStart StartOf(const TexturedRow& r) {
  return RowStart{_mm_setr_epi32(0, r.u, r.v, r.light), _mm_setr_epi32(0, r.du, r.dv, r.dl)};
}

// Lane k of x in all eight lanes.
template <int k>
__attribute__((target("avx2"), always_inline)) inline __m256i Spread(__m128i x) {
  return _mm256_broadcastd_epi32(_mm_shuffle_epi32(x, k * 0x55));
}

// (32 << fix) + (1 << fix) - 1 - light: its whole part is 32 less light's whole part, the
// shading's factor, for any light.
constexpr int32_t kDarkBase = (32 << kTexturedRowFix) + (1 << kTexturedRowFix) - 1;

// The lane values of one row, group after group.
struct RowLanes {
  // dark holds kDarkBase - light.
  __m256i u, v, dark, stepU, stepV, stepDark;
  // From pixel `firstPixel` of the row on.
  __attribute__((target("avx2"), always_inline)) RowLanes(const RowStart& s, int32_t firstPixel) {
    const __m128i at = _mm_add_epi32(s.at, _mm_mullo_epi32(s.step, _mm_set1_epi32(firstPixel)));
    const __m256i pixel = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i du = Spread<1>(s.step), dv = Spread<2>(s.step), dl = Spread<3>(s.step);
    u = _mm256_add_epi32(Spread<1>(at), _mm256_mullo_epi32(pixel, du));
    v = _mm256_add_epi32(Spread<2>(at), _mm256_mullo_epi32(pixel, dv));
    dark = _mm256_sub_epi32(_mm256_sub_epi32(_mm256_set1_epi32(kDarkBase), Spread<3>(at)), _mm256_mullo_epi32(pixel, dl));
    stepU = _mm256_slli_epi32(du, 3);
    stepV = _mm256_slli_epi32(dv, 3);
    stepDark = _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_slli_epi32(dl, 3));
  }
  __attribute__((target("avx2"), always_inline)) void Next() {
    u = _mm256_add_epi32(u, stepU);
    v = _mm256_add_epi32(v, stepV);
    dark = _mm256_add_epi32(dark, stepDark);
  }
};

// Fewer than eight pixels at `at`, the front of a group: four, two and one.
__attribute__((target("avx2"), always_inline)) inline void StoreFront(uint16_t* at, int32_t count, __m128i rest) {
  if (count & 4) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), rest);
    rest = _mm_srli_si128(rest, 8);
    at += 4;
  }
  if (count & 2) {
    const uint32_t two = static_cast<uint32_t>(_mm_cvtsi128_si32(rest));
    std::memcpy(at, &two, 4);
    rest = _mm_srli_si128(rest, 4);
    at += 2;
  }
  if (count & 1) *at = static_cast<uint16_t>(_mm_cvtsi128_si32(rest));
}

__attribute__((target("avx2"), always_inline)) inline __m128i Pixels(const Square& sq, const RowLanes& lanes) {
  return EightPixels(sq, lanes.u, lanes.v, lanes.dark);
}

// Pixels [i, n) of a row from its lanes at pixel i.
__attribute__((target("avx2"), always_inline)) inline void DrawRest(uint16_t* dst, int32_t i, int32_t n, const Square& r,
                                                                   RowLanes& lanes) {
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Pixels(r, lanes));
    lanes.Next();
  }
  if (i < n) StoreFront(dst + i, n - i, Pixels(r, lanes));
}

// A whole row.
__attribute__((target("avx2"), always_inline)) inline void DrawRow(uint16_t* dst, int32_t n, const Square& sq,
                                                                  const RowStart& start) {
  RowLanes lanes(start, 0);
  DrawRest(dst, 0, n, sq, lanes);
}

// Two rows joined, as DrawJoinedTexturedRows.
__attribute__((target("avx2"), always_inline)) inline void DrawJoinedRows(uint16_t* dst, int32_t split, int32_t n,
                                                                         const Square& sq, const RowStart& first,
                                                                         const RowStart& second, int32_t secondStart) {
  RowLanes a(first, 0);
  int32_t i = 0;
  for (; i + 8 <= split; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Pixels(sq, a));
    a.Next();
  }
  RowLanes b(second, i - secondStart);
  if (i < split) {
    // The group across the split: its first lanes from the first row.
    const __m256i fromFirst =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(split - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m128i px = EightPixels(sq, _mm256_blendv_epi8(b.u, a.u, fromFirst), _mm256_blendv_epi8(b.v, a.v, fromFirst),
                                   _mm256_blendv_epi8(b.dark, a.dark, fromFirst));
    if (i + 8 > n) {
      StoreFront(dst + i, n - i, px);
      return;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), px);
    i += 8;
    b.Next();
  }
  DrawRest(dst, i, n, sq, b);
}
}  // namespace texturedrow

#endif
