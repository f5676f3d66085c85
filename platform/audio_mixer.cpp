#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {
namespace {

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

template <int Channels, int Bits>
bool MixTyped(MixVoice& v, float* mix, uint32_t frames) {
  const uint64_t end = static_cast<uint64_t>(v.frames) << 32;
  // Positions below `safe` have their next frame inside the ring.
  const uint64_t safe = static_cast<uint64_t>(v.frames - 1) << 32;
  const float gl = v.gainLeft;
  const float gr = v.gainRight;
  constexpr float kFrac = 1.0f / 4294967296.0f;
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
      for (uint32_t i = 0; i < run; ++i) {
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

float VolumeGain(int32_t volume) {
  if (volume >= 0) return 1.0f;
  if (volume <= -10000) return 0.0f;
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

void PanGains(int32_t pan, float* left, float* right) {
  *left = pan > 0 ? VolumeGain(-pan) : 1.0f;
  *right = pan < 0 ? VolumeGain(pan) : 1.0f;
}

void MixToS16(const float* mix, int16_t* out, size_t samples) {
  for (size_t i = 0; i < samples; ++i) {
    float v = std::nearbyint(mix[i]);
    v = std::clamp(v, -32768.0f, 32767.0f);
    out[i] = static_cast<int16_t>(v);
  }
}

}  // namespace platform::audio
