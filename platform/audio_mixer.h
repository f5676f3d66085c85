#pragma once
// The mixer's inner loops: one voice (a ring of 8- or 16-bit mono or stereo samples read at a
// fractional step, linearly interpolated) added into an interleaved stereo float mix, and the mix
// turned into 16-bit output.
#include <cstddef>
#include <cstdint>

namespace platform::audio {

struct MixVoice {
  const uint8_t* data = nullptr;
  uint32_t frames = 0;    // frames in the ring
  uint16_t channels = 1;  // 1 or 2
  uint16_t bits = 16;     // 8 or 16
  bool loop = false;
  uint64_t position = 0;  // 32.32 fixed point frame index
  uint64_t step = 0;      // 32.32 frames per output frame
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
};

// 32.32 step for playing `sourceRate` at `outputRate`.
uint64_t MixStep(uint32_t sourceRate, uint32_t outputRate);

// Adds `frames` output frames of the voice into mix (interleaved stereo) and advances its position.
// Returns false when a one-shot voice ran off its end (the position is then left at the end).
bool MixVoiceInto(MixVoice& voice, float* mix, uint32_t frames);

// The ring frames one MixVoiceInto(voice, mix, frames) reads: `count` frames from `first` on,
// wrapping at the ring's end (the interpolation's next frame included; count 0: none).
struct FrameStretch {
  uint32_t first = 0;
  uint32_t count = 0;
};
FrameStretch FramesRead(const MixVoice& voice, uint32_t frames);

// Moves the voice on as MixVoiceInto(voice, mix, frames) does, loop wrap and one-shot end alike,
// without reading a sample: what the mixer does for a voice whose stretch read is silence.
bool SkipVoice(MixVoice& voice, uint32_t frames);

// Gains of a volume and a pan in hundredths of a decibel.
float VolumeGain(int32_t volume);
void PanGains(int32_t pan, float* left, float* right);

// Rounds and clamps the mix into 16-bit samples.
void MixToS16(const float* mix, int16_t* out, size_t samples);

}  // namespace platform::audio
