// The mixer's inner loops against a plain reference written from their definition: a 16-bit voice
// read at a fractional step and linearly interpolated, added into the stereo mix, and the mix
// rounded and clamped into 16-bit samples. The results must agree bit for bit at every run length
// (the vector loops take eight frames at a time and leave the rest to the plain one).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio_mixer.h"

namespace {
using platform::audio::MixVoice;

// One output frame of a 16-bit voice at 32.32 position pos, added into mix[0..1] (the next frame
// of the last one is the first when looping, else silence).
void ReferenceFrame(const std::vector<int16_t>& s, int channels, bool loop, uint64_t pos, float gl, float gr,
                    float* mix) {
  const uint32_t frames = static_cast<uint32_t>(s.size() / channels);
  const uint32_t i = static_cast<uint32_t>(pos >> 32);
  const float t = static_cast<float>(static_cast<uint32_t>(pos)) * (1.0f / 4294967296.0f);
  for (int c = 0; c < 2; ++c) {
    const int from = channels == 2 ? c : 0;
    const float a = s[static_cast<size_t>(i) * channels + from];
    float b = 0;
    if (i + 1 < frames)
      b = s[static_cast<size_t>(i + 1) * channels + from];
    else if (loop)
      b = s[static_cast<size_t>(from)];
    mix[c] += (a + (b - a) * t) * (c == 0 ? gl : gr);
  }
}

TEST(AudioMixerTest, EveryRunLengthMixesAsTheReference) {
  std::vector<int16_t> mono(97);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<int16_t>((i * 7919u) % 65536u - 32768);
  mono[3] = -32768;
  mono[4] = 32767;
  std::vector<int16_t> stereo(2 * 61);
  for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = static_cast<int16_t>((i * 104729u) % 65536u - 32768);
  struct Case {
    const char* what;
    const std::vector<int16_t>* samples;
    int channels;
    uint64_t step;
    uint64_t start;
    bool loop;
  };
  const Case cases[] = {
      {"22048 Hz at 48000 Hz, from the start", &mono, 1, platform::audio::MixStep(22048, 48000), 0, false},
      {"a fraction whose low bits round", &mono, 1, 0x7FFFFFFFu, 0xFFFFFF80u, true},
      {"one frame per frame", &mono, 1, uint64_t{1} << 32, 0, true},
      {"faster than the output, looping", &mono, 1, platform::audio::MixStep(44100, 11025), 5, true},
      {"starting near the last frame", &mono, 1, platform::audio::MixStep(22050, 48000), uint64_t{90} << 32, true},
      {"stereo", &stereo, 2, platform::audio::MixStep(22048, 48000), 12345, true},
  };
  for (const Case& c : cases) {
    for (uint32_t frames = 0; frames <= 70; ++frames) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << frames << " frames");
      MixVoice v;
      v.data = reinterpret_cast<const uint8_t*>(c.samples->data());
      v.frames = static_cast<uint32_t>(c.samples->size() / static_cast<size_t>(c.channels));
      v.channels = static_cast<uint16_t>(c.channels);
      v.loop = c.loop;
      v.position = c.start;
      v.step = c.step;
      v.gainLeft = 0.7071f;
      v.gainRight = 0.31f;
      std::vector<float> got(frames * 2 + 2), want(frames * 2 + 2);
      for (size_t i = 0; i < got.size(); ++i) got[i] = want[i] = static_cast<float>(i) * 0.25f - 3.0f;
      const bool playing = platform::audio::MixVoiceInto(v, got.data(), frames);
      uint64_t pos = c.start;
      const uint64_t end = static_cast<uint64_t>(v.frames) << 32;
      bool ran = true;
      for (uint32_t f = 0; f < frames; ++f) {
        if (pos >= end) {
          if (!c.loop) {
            ran = false;
            break;
          }
          pos %= end;
        }
        ReferenceFrame(*c.samples, c.channels, c.loop, pos, v.gainLeft, v.gainRight, want.data() + f * 2);
        pos += c.step;
      }
      EXPECT_EQ(playing, ran);
      if (ran) {
        EXPECT_EQ(v.position, pos);
      }
      EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(float)), 0);
    }
  }
}

TEST(AudioMixerTest, TheMixRoundsToTheNearestAndClampsAtEveryLength) {
  const float values[] = {0.5f,     1.5f,   2.5f,     -0.5f,    -1.5f,   -0.0f,    0.49999997f, 32766.5f,
                          32767.5f, 1e9f,   -32768.5f, -32769.f, -1e9f,  123.25f, -123.75f,  7.0f,
                          -7.5f,    8.5f,   32767.f,  -32768.f, 0.0f};
  std::vector<float> mix;
  for (int r = 0; r < 3; ++r) mix.insert(mix.end(), std::begin(values), std::end(values));
  for (size_t n = 0; n <= mix.size(); ++n) {
    SCOPED_TRACE(n);
    std::vector<int16_t> out(n + 1, 0x5A5A);
    platform::audio::MixToS16(mix.data(), out.data(), n);
    for (size_t i = 0; i < n; ++i) {
      const float v = std::nearbyint(mix[i]);
      const int16_t want = static_cast<int16_t>(v < -32768.0f ? -32768.0f : v > 32767.0f ? 32767.0f : v);
      ASSERT_EQ(out[i], want) << mix[i];
    }
    EXPECT_EQ(out[n], 0x5A5A) << "nothing past the samples";
  }
}

// Hundredths of a decibel: 0 and above full, -10000 and below silent, and every volume in between
// the gain the formula gives.
TEST(AudioMixerTest, VolumeGainsFollowTheDecibels) {
  for (int32_t v = -10050; v <= 50; ++v) {
    const float want = v >= 0 ? 1.0f : v <= -10000 ? 0.0f : static_cast<float>(std::pow(10.0, v / 2000.0));
    ASSERT_EQ(platform::audio::VolumeGain(v), want) << v;
  }
  float left = 0, right = 0;
  platform::audio::PanGains(-2000, &left, &right);
  EXPECT_EQ(left, 1.0f);
  EXPECT_EQ(right, 0.1f);
}

}  // namespace

// What the mixer does for a voice whose stretch is silent: the stretch FramesRead names holds every
// frame MixVoiceInto reads (a ring silent but for one frame outside it mixes to nothing), and
// SkipVoice leaves the voice where MixVoiceInto leaves it, loop wrap and one-shot end alike.
TEST(AudioMixerTest, SkippingAVoiceMovesItAsMixingDoesAndReadsNoFrameOutsideItsStretch) {
  struct Case {
    const char* what;
    uint32_t frames;
    uint16_t channels;
    uint16_t bits;
    uint64_t step;
    uint64_t start;
    bool loop;
  };
  using platform::audio::MixStep;
  const Case cases[] = {
      {"16-bit mono, looping, slower than the output", 23, 1, 16, MixStep(22050, 48000), 0x7FFFFFFFu, true},
      {"16-bit mono, one-shot", 23, 1, 16, MixStep(22050, 48000), uint64_t{3} << 32, false},
      {"8-bit mono, one-shot from near its end", 17, 1, 8, MixStep(31000, 22050), (uint64_t{15} << 32) + 5, false},
      {"8-bit stereo, looping, faster than the output", 17, 2, 8, MixStep(44100, 11025), 12345, true},
      {"16-bit stereo, looping from its last frame", 19, 2, 16, MixStep(22050, 22050), uint64_t{18} << 32, true},
      {"a ring shorter than one step", 2, 1, 16, MixStep(200000, 22050), 1, true},
      {"a one-shot already past its end", 9, 1, 16, MixStep(22050, 22050), uint64_t{9} << 32, false},
      {"a looped voice past its end", 9, 1, 16, MixStep(22050, 22050), (uint64_t{9} << 32) + 77, true},
  };
  for (const Case& c : cases) {
    const size_t frameBytes = static_cast<size_t>(c.channels) * c.bits / 8;
    const uint8_t silence = c.bits == 8 ? 0x80 : 0;
    for (uint32_t frames = 0; frames <= 40; ++frames) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << frames << " frames");
      MixVoice v;
      v.frames = c.frames;
      v.channels = c.channels;
      v.bits = c.bits;
      v.loop = c.loop;
      v.position = c.start;
      v.step = c.step;
      std::vector<uint8_t> ring(c.frames * frameBytes, silence);
      v.data = ring.data();
      MixVoice mixed = v, skipped = v;
      std::vector<float> mix(frames * 2 + 2, 0.0f);
      const bool mixing = platform::audio::MixVoiceInto(mixed, mix.data(), frames);
      EXPECT_EQ(platform::audio::SkipVoice(skipped, frames), mixing);
      EXPECT_EQ(skipped.position, mixed.position);

      const platform::audio::FrameStretch read = platform::audio::FramesRead(v, frames);
      ASSERT_LE(read.count, c.frames);
      for (uint32_t loud = 0; loud < c.frames; ++loud) {
        if ((loud + c.frames - read.first) % c.frames < read.count) continue;
        std::vector<uint8_t> one = ring;
        for (size_t i = 0; i < frameBytes; ++i) one[loud * frameBytes + i] = 0x7F;
        MixVoice w = v;
        w.data = one.data();
        std::fill(mix.begin(), mix.end(), 0.0f);
        platform::audio::MixVoiceInto(w, mix.data(), frames);
        for (float sample : mix) ASSERT_EQ(sample, 0.0f) << "frame " << loud << " is read but lies outside the stretch";
      }
    }
  }
}
