/*
 * Folds a sequence of words and byte runs into four 64-bit lanes and then into one number, so that
 * two drawings can be compared without keeping their data. Single words go round the lanes in
 * turn, while long runs feed all four at once, on x86-64 through vector sums. The order of the
 * calls counts: the same values added in another order give another stamp.
 */
#include "gump/draw_stamp.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "render/gump_art.h"

namespace {
constexpr uint64_t kMultiplier = 0x9FB21C651E98DF25ull;

// The multiplier is odd, so for a given lane two different words always leave two different
// results; the shift then brings high bits down to where the next multiplication spreads them.
inline uint64_t Mix(uint64_t lane, uint64_t word) {
  lane ^= word;
  lane *= kMultiplier;
  return lane ^ (lane >> 29);
}

#if defined(__x86_64__)
// The sums of `steps` runs of 32 bytes; both builds add the same values in the same lanes.
constexpr uint64_t kKey[4] = {0x3C6EF372FE94F82Aull, 0x9E3779B97F4A7C15ull, 0x27D4EB2F165667C5ull,
                              0x165667B19E3779F9ull};
constexpr uint64_t kStep[2] = {0x14057B7EF767814Full, 0x5851F42D4C957F2Dull};

// Each 64-bit lane adds the data itself and the product of the low and high halves of data xor
// key. The result must equal SumRunAvx2's bit for bit, so a change here needs the same change
// there.
void SumRunSse2(const unsigned char* p, std::size_t steps, uint64_t sums[4]) {
  __m128i sum0 = _mm_setzero_si128(), sum1 = _mm_setzero_si128();
  __m128i key0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKey));
  __m128i key1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKey + 2));
  const __m128i step = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kStep));
  for (std::size_t n = 0; n < steps; ++n, p += 32) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i xa = _mm_xor_si128(a, key0), xb = _mm_xor_si128(b, key1);
    sum0 = _mm_add_epi64(_mm_add_epi64(sum0, _mm_mul_epu32(xa, _mm_srli_epi64(xa, 32))), a);
    sum1 = _mm_add_epi64(_mm_add_epi64(sum1, _mm_mul_epu32(xb, _mm_srli_epi64(xb, 32))), b);
    key0 = _mm_add_epi64(key0, step);
    key1 = _mm_add_epi64(key1, step);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(sums), sum0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + 2), sum1);
}

__attribute__((target("avx2"))) void SumRunAvx2(const unsigned char* p, std::size_t steps, uint64_t sums[4]) {
  __m256i sum = _mm256_setzero_si256();
  __m256i key = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kKey));
  // The two step values are repeated in both halves, which matches key0 and key1 of the SSE2 build
  // moving by the same step.
  const __m256i step = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kStep)));
  for (std::size_t n = 0; n < steps; ++n, p += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i x = _mm256_xor_si256(a, key);
    sum = _mm256_add_epi64(_mm256_add_epi64(sum, _mm256_mul_epu32(x, _mm256_srli_epi64(x, 32))), a);
    key = _mm256_add_epi64(key, step);
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums), sum);
}

// SumRunAvx2 may run only where this is true, since a processor without AVX2 stops at its first
// such instruction.
const bool kStampAvx2 = __builtin_cpu_supports("avx2");
#endif
}  // namespace

void DrawStamp::Add(uint64_t value) {
  lane_[count_ & 3] = Mix(lane_[count_ & 3], value);
  ++count_;
}

void DrawStamp::AddBytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  // The size goes in first, so runs that differ only in trailing zero bytes still differ.
  Add(size);
  std::size_t i = 0;
#if defined(__x86_64__)
  // Long runs (a window's bitmap): 32 bytes a step into four 64-bit sums of the data and of the
  // products of its halves, each mixed with a key that moves on every step, so that the place of
  // every byte counts; folded into the lanes at the end.
  if (size >= 64) {
    uint64_t sums[4];
    // For 100 bytes this gives 3 steps, covering 96; the last 4 bytes go through the tail below.
    const std::size_t steps = size / 32;
    if (kStampAvx2)
      SumRunAvx2(p, steps, sums);
    else
      SumRunSse2(p, steps, sums);
    for (int k = 0; k < 4; ++k) lane_[k] = Mix(lane_[k], sums[k]);
    i = steps * 32;
  }
#endif
  for (; i + 32 <= size; i += 32) {
    uint64_t w[4];
    std::memcpy(w, p + i, 32);
    for (int k = 0; k < 4; ++k) lane_[k] = Mix(lane_[k], w[k]);
  }
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    Add(w);
  }
  // The last 1 to 7 bytes are padded with zeros to a full word, so nothing past the end of the
  // data is read.
  if (i < size) {
    uint64_t w = 0;
    std::memcpy(&w, p + i, size - i);
    Add(w);
  }
}

void DrawStamp::AddBitmap(const FrameBitmap* bitmap) {
  if (!bitmap || !bitmap->pixels) {
    // A fixed word marks the absence, so a missing bitmap still changes the stamp.
    Add(0xB17B17ull);
    return;
  }
  // 100 x 50 and 50 x 100 have equally many bytes; the packed size, 100 * 65536 + 50 against 50 *
  // 65536 + 100, tells them apart.
  Add((uint64_t{bitmap->width} << 16) | bitmap->height);
  AddBytes(bitmap->pixels, std::size_t{bitmap->width} * bitmap->height * 2);
}

uint64_t DrawStamp::Value() const {
  uint64_t h = count_;
  for (uint64_t lane : lane_) h = Mix(h, lane);
  return h;
}
