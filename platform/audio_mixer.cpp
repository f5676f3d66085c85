#include "platform/audio_mixer.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::audio {
namespace {

const bool kHaveAvx2 = __builtin_cpu_supports("avx2");
constexpr float kFrac = 1.0f / 4294967296.0f;

inline float Sample16(const uint8_t* p) {
  return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))));
}
inline float Sample8(const uint8_t* p) { return static_cast<float>((static_cast<int>(p[0]) - 128) * 256); }

template <int Channels, int Bits>
inline void Frame(const uint8_t* data, uint32_t index, float* left, float* right) {
  constexpr int kBytes = Bits / 8;
  const uint8_t* p = data + static_cast<size_t>(index) * Channels * kBytes;
  if constexpr (Bits == 16) {
    *left = Sample16(p);
    *right = Channels == 2 ? Sample16(p + 2) : *left;
  } else {
    *left = Sample8(p);
    *right = Channels == 2 ? Sample8(p + 1) : *left;
  }
}

// Eight output frames at a time of a 16-bit mono voice whose positions stay below its last frame
// (the next frame of each is inside the ring): the same operations, in the same order, as the plain
// loop below, so the mix comes out bit for bit the same. Mixes count & ~7 frames and returns them.
__attribute__((target("avx2"))) uint32_t MixMono16Avx2(const uint8_t* data, uint64_t& position, uint64_t step,
                                                       float gl, float gr, float* out, uint32_t count) {
  const uint32_t n = count & ~7u;
  if (n == 0) return 0;
  // The positions of frames 0-3 and 4-7 (64 bits each), and how far eight frames move them.
  __m256i p0 = _mm256_set_epi64x(static_cast<long long>(position + 3 * step), static_cast<long long>(position + 2 * step),
                                 static_cast<long long>(position + step), static_cast<long long>(position));
  __m256i p1 = _mm256_add_epi64(p0, _mm256_set1_epi64x(static_cast<long long>(4 * step)));
  const __m256i eight = _mm256_set1_epi64x(static_cast<long long>(8 * step));
  // Lanes come out as frames 0, 4, 1, 5, ...: this puts them back in order.
  const __m256i order = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  const __m256i low16 = _mm256_set1_epi32(0xFFFF);
  const __m256 k65536 = _mm256_set1_ps(65536.0f), frac = _mm256_set1_ps(kFrac);
  const __m256 left = _mm256_set1_ps(gl), right = _mm256_set1_ps(gr);
  const int* samples = reinterpret_cast<const int*>(data);
  for (uint32_t i = 0; i < n; i += 8) {
    const __m256i index = _mm256_permutevar8x32_epi32(
        _mm256_blend_epi32(_mm256_srli_epi64(p0, 32), p1, 0xAA), order);
    const __m256i fraction = _mm256_permutevar8x32_epi32(
        _mm256_blend_epi32(p0, _mm256_slli_epi64(p1, 32), 0xAA), order);
    // Frame i and its next one in one load: the low and high 16 bits.
    const __m256i pair = _mm256_i32gather_epi32(samples, index, 2);
    const __m256 s0 = _mm256_cvtepi32_ps(_mm256_srai_epi32(_mm256_slli_epi32(pair, 16), 16));
    const __m256 s1 = _mm256_cvtepi32_ps(_mm256_srai_epi32(pair, 16));
    // The fraction as the nearest float of the unsigned 32-bit value: both halves are exact, the
    // sum rounds once.
    const __m256 f = _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(fraction, 16)), k65536),
                                   _mm256_cvtepi32_ps(_mm256_and_si256(fraction, low16)));
    const __m256 t = _mm256_mul_ps(f, frac);
    const __m256 value = _mm256_add_ps(s0, _mm256_mul_ps(_mm256_sub_ps(s1, s0), t));
    const __m256 l = _mm256_mul_ps(value, left), r = _mm256_mul_ps(value, right);
    const __m256 lo = _mm256_unpacklo_ps(l, r), hi = _mm256_unpackhi_ps(l, r);
    float* o = out + static_cast<size_t>(i) * 2;
    _mm256_storeu_ps(o, _mm256_add_ps(_mm256_loadu_ps(o), _mm256_permute2f128_ps(lo, hi, 0x20)));
    _mm256_storeu_ps(o + 8, _mm256_add_ps(_mm256_loadu_ps(o + 8), _mm256_permute2f128_ps(lo, hi, 0x31)));
    p0 = _mm256_add_epi64(p0, eight);
    p1 = _mm256_add_epi64(p1, eight);
  }
  position += static_cast<uint64_t>(n) * step;
  return n;
}

template <int Channels, int Bits>
bool MixTyped(MixVoice& v, float* mix, uint32_t frames) {
  const uint64_t end = static_cast<uint64_t>(v.frames) << 32;
  // Positions below `safe` have their next frame inside the ring.
  const uint64_t safe = static_cast<uint64_t>(v.frames - 1) << 32;
  const float gl = v.gainLeft;
  const float gr = v.gainRight;
  uint64_t pos = v.position;
  uint32_t done = 0;
  while (done < frames) {
    if (pos >= end) {
      if (!v.loop) {
        v.position = end;
        return false;
      }
      pos %= end;
      continue;
    }
    if (pos < safe) {
      uint64_t run64 = (safe - pos + v.step - 1) / v.step;
      uint32_t run = static_cast<uint32_t>(std::min<uint64_t>(run64, frames - done));
      float* out = mix + static_cast<size_t>(done) * 2;
      uint32_t i = 0;
      if constexpr (Channels == 1 && Bits == 16)
        if (kHaveAvx2) {
          i = MixMono16Avx2(v.data, pos, v.step, gl, gr, out, run);
          out += static_cast<size_t>(i) * 2;
        }
      for (; i < run; ++i) {
        uint32_t idx = static_cast<uint32_t>(pos >> 32);
        float t = static_cast<float>(static_cast<uint32_t>(pos)) * kFrac;
        float l0, r0, l1, r1;
        Frame<Channels, Bits>(v.data, idx, &l0, &r0);
        Frame<Channels, Bits>(v.data, idx + 1, &l1, &r1);
        out[0] += (l0 + (l1 - l0) * t) * gl;
        out[1] += (r0 + (r1 - r0) * t) * gr;
        out += 2;
        pos += v.step;
      }
      done += run;
      continue;
    }
    // The last frame of the ring: its neighbour is the first frame (looped) or silence.
    uint32_t idx = static_cast<uint32_t>(pos >> 32);
    float t = static_cast<float>(static_cast<uint32_t>(pos)) * kFrac;
    float l0, r0, l1 = 0, r1 = 0;
    Frame<Channels, Bits>(v.data, idx, &l0, &r0);
    if (v.loop) Frame<Channels, Bits>(v.data, 0, &l1, &r1);
    mix[static_cast<size_t>(done) * 2] += (l0 + (l1 - l0) * t) * gl;
    mix[static_cast<size_t>(done) * 2 + 1] += (r0 + (r1 - r0) * t) * gr;
    pos += v.step;
    ++done;
  }
  v.position = pos;
  return true;
}

}  // namespace

uint64_t MixStep(uint32_t sourceRate, uint32_t outputRate) {
  if (outputRate == 0) return 0;
  return (static_cast<uint64_t>(sourceRate) << 32) / outputRate;
}

bool MixVoiceInto(MixVoice& v, float* mix, uint32_t frames) {
  if (!v.data || v.frames == 0 || v.step == 0) return true;
  if (v.channels == 2) {
    return v.bits == 8 ? MixTyped<2, 8>(v, mix, frames) : MixTyped<2, 16>(v, mix, frames);
  }
  return v.bits == 8 ? MixTyped<1, 8>(v, mix, frames) : MixTyped<1, 16>(v, mix, frames);
}

FrameStretch FramesRead(const MixVoice& v, uint32_t frames) {
  if (!v.data || v.frames == 0 || v.step == 0 || frames == 0) return {};
  const uint64_t end = static_cast<uint64_t>(v.frames) << 32;
  uint64_t start = v.position;
  uint64_t last = 0;
  if (v.loop) {
    start %= end;
    last = start + static_cast<uint64_t>(frames - 1) * v.step;
  } else {
    if (start >= end) return {};
    last = start + std::min<uint64_t>(frames - 1, (end - 1 - start) / v.step) * v.step;
  }
  // The last frame's next one: the first frame again when looping (counted on past the end and
  // wrapped), silence past the end of a one-shot.
  uint64_t next = (last >> 32) + 1;
  if (!v.loop) next = std::min<uint64_t>(next, v.frames - 1);
  const uint64_t first = start >> 32;
  return {static_cast<uint32_t>(first), static_cast<uint32_t>(std::min<uint64_t>(next - first + 1, v.frames))};
}

bool SkipVoice(MixVoice& v, uint32_t frames) {
  if (!v.data || v.frames == 0 || v.step == 0 || frames == 0) return true;
  const uint64_t end = static_cast<uint64_t>(v.frames) << 32;
  // The position of the pass's last frame, before which the mixer wraps a looped voice.
  const uint64_t last = v.position + static_cast<uint64_t>(frames - 1) * v.step;
  if (v.loop) {
    v.position = last % end + v.step;
    return true;
  }
  if (last >= end) {
    v.position = end;
    return false;
  }
  v.position = last + v.step;
  return true;
}

float VolumeGain(int32_t volume) {
  if (volume >= 0) return 1.0f;
  if (volume <= -10000) return 0.0f;
  // The mixer asks for the gains of its voices' volumes and pans every pass: each of the 9999
  // attenuations is worked out once.
  static const std::vector<float> gains = [] {
    std::vector<float> g(10000, 1.0f);
    for (int32_t v = -1; v > -10000; --v) g[static_cast<size_t>(-v)] = static_cast<float>(std::pow(10.0, v / 2000.0));
    return g;
  }();
  return gains[static_cast<size_t>(-volume)];
}

void PanGains(int32_t pan, float* left, float* right) {
  *left = pan > 0 ? VolumeGain(-pan) : 1.0f;
  *right = pan < 0 ? VolumeGain(pan) : 1.0f;
}

namespace {
// Eight samples at a time: rounded in the current rounding mode as nearbyint rounds, clamped and
// narrowed. Returns how many it did (samples & ~7).
__attribute__((target("avx2"))) size_t MixToS16Avx2(const float* mix, int16_t* out, size_t samples) {
  const size_t n = samples & ~size_t{7};
  const __m256 lo = _mm256_set1_ps(-32768.0f), hi = _mm256_set1_ps(32767.0f);
  for (size_t i = 0; i < n; i += 8) {
    __m256 v = _mm256_round_ps(_mm256_loadu_ps(mix + i), _MM_FROUND_CUR_DIRECTION);
    v = _mm256_min_ps(_mm256_max_ps(v, lo), hi);
    const __m256i w = _mm256_cvtps_epi32(v);
    const __m128i packed = _mm_packs_epi32(_mm256_castsi256_si128(w), _mm256_extracti128_si256(w, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
  }
  return n;
}
}  // namespace

void MixToS16(const float* mix, int16_t* out, size_t samples) {
  size_t i = kHaveAvx2 ? MixToS16Avx2(mix, out, samples) : 0;
  for (; i < samples; ++i) {
    float v = std::nearbyint(mix[i]);
    v = std::clamp(v, -32768.0f, 32767.0f);
    out[i] = static_cast<int16_t>(v);
  }
}

}  // namespace platform::audio
