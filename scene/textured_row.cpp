#include "scene/textured_row.h"

#include <cstring>

#include "core/le_bytes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

inline uint16_t TexelAt(const TexturedRow& r, int32_t u, int32_t v) {
  const size_t at = static_cast<size_t>((((v >> kTexturedRowFix) & r.mask) << r.shift) | ((u >> kTexturedRowFix) & r.mask));
  return LoadLE16(r.texels + 2 * at);
}

#if defined(__x86_64__)
// Eight pixels from lane values u, v, light, in the low 128 bits. The texels are read one by one
// (a gather of 32-bit words would read past the square's last texel).
__attribute__((target("avx2"), always_inline)) inline __m128i EightPixels(const TexturedRow& r, __m256i u, __m256i v,
                                                                         __m256i light) {
  const __m256i mask = _mm256_set1_epi32(r.mask);
  const __m256i tu = _mm256_and_si256(_mm256_srai_epi32(u, kTexturedRowFix), mask);
  const __m256i tv = _mm256_and_si256(_mm256_srai_epi32(v, kTexturedRowFix), mask);
  const __m256i at = _mm256_or_si256(_mm256_sll_epi32(tv, _mm_cvtsi32_si128(r.shift)), tu);
  alignas(32) uint32_t index[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(index), at);
  const uint8_t* texels = r.texels;
  __m128i t16 = _mm_cvtsi32_si128(LoadLE16(texels + 2 * index[0]));
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * index[1]), 1);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * index[2]), 2);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * index[3]), 3);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * index[4]), 4);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * index[5]), 5);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * index[6]), 6);
  t16 = _mm_insert_epi16(t16, LoadLE16(texels + 2 * index[7]), 7);
  const __m256i texel = _mm256_cvtepu16_epi32(t16);
  // The shading of ShadeTexel, lane by lane.
  const __m256i spread = _mm256_and_si256(_mm256_or_si256(texel, _mm256_slli_epi32(texel, 16)), _mm256_set1_epi32(0x03E07C1F));
  const __m256i factor = _mm256_sub_epi32(_mm256_set1_epi32(32), _mm256_srai_epi32(light, kTexturedRowFix));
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

__attribute__((target("avx2"))) void DrawTexturedRowAvx2(uint16_t* dst, int32_t n, const TexturedRow& r) {
  const __m256i eight = _mm256_set1_epi32(8);
  const __m256i stepU = _mm256_mullo_epi32(eight, _mm256_set1_epi32(r.du));
  const __m256i stepV = _mm256_mullo_epi32(eight, _mm256_set1_epi32(r.dv));
  const __m256i stepL = _mm256_mullo_epi32(eight, _mm256_set1_epi32(r.dl));
  __m256i u = Lanes(r.u, r.du), v = Lanes(r.v, r.dv), light = Lanes(r.light, r.dl);
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), EightPixels(r, u, v, light));
    u = _mm256_add_epi32(u, stepU);
    v = _mm256_add_epi32(v, stepV);
    light = _mm256_add_epi32(light, stepL);
  }
  if (i == n) return;
  // Fewer than eight left: four, two and one pixels from the front of the last group.
  __m128i rest = EightPixels(r, u, v, light);
  uint16_t* at = dst + i;
  const int32_t count = n - i;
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
#endif

using RowFunction = void (*)(uint16_t*, int32_t, const TexturedRow&);

RowFunction PickRow() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return &DrawTexturedRowAvx2;
#endif
  return &DrawTexturedRowPlain;
}

}  // namespace

void DrawTexturedRowPlain(uint16_t* dst, int32_t n, const TexturedRow& r) {
  int32_t u = r.u, v = r.v, light = r.light;
  for (int32_t i = 0; i < n; ++i) {
    dst[i] = ShadeTexel(TexelAt(r, u, v), light >> kTexturedRowFix);
    u += r.du;
    v += r.dv;
    light += r.dl;
  }
}

void DrawTexturedRow(uint16_t* dst, int32_t n, const TexturedRow& row) {
  static const RowFunction draw = PickRow();
  draw(dst, n, row);
}
