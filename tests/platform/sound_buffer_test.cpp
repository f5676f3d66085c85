// The sound buffers on the manual output: control values read back exactly, lock regions, cursors,
// mixing of many buffers with resampling and pan.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_core.h"
#include "platform/headless/manual_audio.h"
#include "tests/support/test_env.h"

namespace {

using platform::SoundResult;

class SoundBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    platform::headless::manual_audio::ResetForTests();
    platform::headless::SetManualAudioRate(22050);
    platform::headless::SetManualAudioLeadFrames(100);
    SoundResult r;
    device = platform::CreateSoundDevice(&r);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->SetCooperativeLevel(1, platform::SCL_EXCLUSIVE), SoundResult::Ok);
    platform::SoundBufferDesc p;
    p.flags = platform::SBF_PRIMARY | platform::SBF_CTRL_VOLUME;
    ASSERT_EQ(device->CreateSoundBuffer(p, &primary), SoundResult::Ok);
    ASSERT_EQ(primary->Play(platform::SBP_LOOPING), SoundResult::Ok);
  }
  void TearDown() override {
    platform::audio::SetSilenceSkipForTests(true);
    primary.reset();
    device.reset();
    EXPECT_FALSE(platform::headless::ManualAudioOpen());
  }

  std::unique_ptr<platform::SoundBuffer> Make(uint32_t bytes, uint32_t rate = 22050, uint16_t channels = 1,
                                              uint16_t bits = 16) {
    platform::SoundBufferDesc d;
    d.flags = platform::SBF_CTRL_FREQUENCY | platform::SBF_CTRL_PAN | platform::SBF_CTRL_VOLUME;
    d.bytes = bytes;
    d.format = platform::WaveFormat{channels, rate, bits};
    std::unique_ptr<platform::SoundBuffer> b;
    EXPECT_EQ(device->CreateSoundBuffer(d, &b), SoundResult::Ok);
    return b;
  }
  static void Fill(platform::SoundBuffer& b, const std::vector<int16_t>& samples) {
    void *p1, *p2;
    uint32_t n1, n2;
    ASSERT_EQ(b.Lock(0, 0, &p1, &n1, &p2, &n2, platform::SBL_ENTIREBUFFER), SoundResult::Ok);
    auto* out = static_cast<uint8_t*>(p1);
    for (size_t i = 0; i < samples.size() && 2 * i + 1 < n1; ++i) {
      out[2 * i] = static_cast<uint8_t>(samples[i]);
      out[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(samples[i]) >> 8);
    }
    ASSERT_EQ(b.Unlock(p1, n1, p2, n2), SoundResult::Ok);
  }

  std::unique_ptr<platform::SoundDevice> device;
  std::unique_ptr<platform::SoundBuffer> primary;
};

TEST_F(SoundBufferTest, ControlValuesReadBackExactly) {
  auto b = Make(4096);
  for (int32_t v : {0, -1, -1234, -2500, -9999, -10000}) {
    ASSERT_EQ(b->SetVolume(v), SoundResult::Ok);
    int32_t got = 1;
    b->GetVolume(&got);
    EXPECT_EQ(got, v);
  }
  EXPECT_EQ(b->SetVolume(1), SoundResult::InvalidParam);
  EXPECT_EQ(b->SetVolume(-10001), SoundResult::InvalidParam);
  for (int32_t p : {-10000, -2500, 0, 625, 10000}) {
    ASSERT_EQ(b->SetPan(p), SoundResult::Ok);
    int32_t got = 1;
    b->GetPan(&got);
    EXPECT_EQ(got, p);
  }
  EXPECT_EQ(b->SetPan(10001), SoundResult::InvalidParam);
  uint32_t f = 0;
  ASSERT_EQ(b->SetFrequency(19182), SoundResult::Ok);
  b->GetFrequency(&f);
  EXPECT_EQ(f, 19182u);
  ASSERT_EQ(b->SetFrequency(0), SoundResult::Ok);
  b->GetFrequency(&f);
  EXPECT_EQ(f, 22050u) << "0 is the buffer's own rate";
  EXPECT_EQ(b->SetFrequency(50), SoundResult::InvalidParam);

  platform::SoundBufferDesc plain;
  plain.bytes = 64;
  std::unique_ptr<platform::SoundBuffer> noControls;
  ASSERT_EQ(device->CreateSoundBuffer(plain, &noControls), SoundResult::Ok);
  EXPECT_EQ(noControls->SetVolume(-100), SoundResult::ControlUnavail);
}

TEST_F(SoundBufferTest, LockGivesOneOrTwoRegions) {
  auto b = Make(65536);
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(b->Lock(1000, 2000, &p1, &n1, &p2, &n2, 0), SoundResult::Ok);
  EXPECT_EQ(n1, 2000u);
  EXPECT_EQ(n2, 0u);
  EXPECT_EQ(b->Lock(0, 10, &p1, &n1, &p2, &n2, 0), SoundResult::InvalidCall) << "one lock at a time";
  ASSERT_EQ(b->Unlock(p1, n1, p2, n2), SoundResult::Ok);
  ASSERT_EQ(b->Lock(60000, 10000, &p1, &n1, &p2, &n2, 0), SoundResult::Ok);
  EXPECT_EQ(n1, 5536u);
  EXPECT_EQ(n2, 4464u);
  EXPECT_EQ(static_cast<uint8_t*>(p2) + 65536, static_cast<uint8_t*>(p1) + 5536) << "the wrap starts at offset 0";
  ASSERT_EQ(b->Unlock(p1, n1, p2, n2), SoundResult::Ok);
  EXPECT_EQ(b->Unlock(p1, n1, p2, n2), SoundResult::InvalidCall);
  for (auto [offset, bytes] : std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {65536, 2}, {0, 65538}, {1, 2}})
    EXPECT_EQ(b->Lock(offset, bytes, &p1, &n1, &p2, &n2, 0), SoundResult::InvalidParam) << offset << "+" << bytes;
}

TEST_F(SoundBufferTest, CursorsMoveWithTheOutputAndWrap) {
  auto b = Make(1000);
  uint32_t play = 1, write = 1;
  b->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 0u);
  EXPECT_EQ(write, 0u) << "a stopped buffer's write cursor is its play cursor";
  ASSERT_EQ(b->Play(platform::SBP_LOOPING), SoundResult::Ok);
  platform::headless::AdvanceAudio(300);
  b->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 600u);
  EXPECT_EQ(write, 800u % 1000u) << "the lead of 100 output frames";
  platform::headless::AdvanceAudio(300);
  b->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 200u) << "looped: wraps at the end";
  uint32_t status = 0;
  b->GetStatus(&status);
  EXPECT_EQ(status, platform::SBS_PLAYING | platform::SBS_LOOPING);
  b->Play(0);
  platform::headless::AdvanceAudio(500);
  b->GetStatus(&status);
  EXPECT_EQ(status, 0u) << "a one-shot stops at its end";
}

TEST_F(SoundBufferTest, NineBuffersMixTogether) {
  std::vector<std::unique_ptr<platform::SoundBuffer>> buffers;
  for (int i = 0; i < 9; ++i) {
    buffers.push_back(Make(200));
    Fill(*buffers.back(), std::vector<int16_t>(100, static_cast<int16_t>(100 * (i + 1))));
    buffers.back()->Play(platform::SBP_LOOPING);
  }
  auto out = platform::headless::AdvanceAudio(50);
  EXPECT_EQ(out[0], 4500);
  EXPECT_EQ(out[1], 4500);
  buffers[8]->Stop();
  out = platform::headless::AdvanceAudio(1);
  EXPECT_EQ(out[0], 3600);
  primary->Stop();
  out = platform::headless::AdvanceAudio(1);
  EXPECT_EQ(out[0], 0) << "the primary buffer stopped: silence";
}

TEST_F(SoundBufferTest, ResamplingPanAndClipping) {
  auto slow = Make(8, 11025);  // half the output rate: every sample is heard twice, interpolated
  Fill(*slow, {0, 1000, 2000, 3000});
  slow->Play(platform::SBP_LOOPING);
  auto out = platform::headless::AdvanceAudio(6);
  std::vector<int16_t> left;
  for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
  EXPECT_EQ(left, (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2500}));
  slow->Stop();

  auto loud = Make(4);
  Fill(*loud, {30000, 30000});
  auto loud2 = Make(4);
  Fill(*loud2, {30000, 30000});
  loud->SetPan(10000);  // full right: the left side is silent
  loud->Play(platform::SBP_LOOPING);
  out = platform::headless::AdvanceAudio(1);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 30000);
  loud2->Play(platform::SBP_LOOPING);
  out = platform::headless::AdvanceAudio(1);
  EXPECT_EQ(out[1], 32767) << "clipped, not wrapped";
  loud->SetVolume(-2000);  // -20 dB: a tenth
  loud2->Stop();
  out = platform::headless::AdvanceAudio(1);
  EXPECT_EQ(out[1], 3000);
}

// Writes `bytes` bytes from `offset` on (wrapping), each the silence byte or a loud pattern.
void Write(platform::SoundBuffer& b, uint32_t offset, uint32_t bytes, bool loud, uint8_t silence) {
  void *p1, *p2;
  uint32_t n1, n2;
  ASSERT_EQ(b.Lock(offset, bytes, &p1, &n1, &p2, &n2, 0), SoundResult::Ok);
  uint32_t k = 0;
  for (auto [p, n] : {std::pair{p1, n1}, std::pair{p2, n2}})
    for (uint32_t i = 0; i < n; ++i, ++k)
      static_cast<uint8_t*>(p)[i] = loud ? static_cast<uint8_t>(k * 37 + 11) : silence;
  ASSERT_EQ(b.Unlock(p1, n1, p2, n2), SoundResult::Ok);
}

// A voice in a silent stretch of its buffer is not read, only moved on: the output, the cursors
// and the one-shot's stop come out exactly as when every voice is read and added. Each case runs
// its steps twice on a fresh buffer, with the mixer passing over silence and without.
TEST_F(SoundBufferTest, SilentStretchesMixAsWhenEveryVoiceIsRead) {
  enum Kind { Advance, Loud, Silence, PlayLooped, PlayOnce, Rewind };
  struct Step {
    Kind kind;
    uint32_t a = 0;  // frames to advance, or the offset written
    uint32_t b = 0;  // bytes written
  };
  const std::vector<Step> looped = {
      {PlayLooped},       {Advance, 3000},      {Loud, 1500, 3000}, {Advance, 5000}, {Loud, 6000, 4000},
      {Advance, 4000},    {Silence, 0, 8192},   {Advance, 6000},    {Loud, 4096, 4}, {Advance, 6000},
      {Silence, 4096, 4}, {Advance, 777},       {Advance, 9000},
      // A write that wraps the ring into its first block, the rest silent; passes inside that block.
      {Silence, 0, 8192}, {Loud, 7168, 1280},   {Rewind, 0},        {Advance, 150},  {Advance, 150},
      {Advance, 150},     {Advance, 150},       {Advance, 3000},
  };
  // The sound ends long before the buffer: the voice runs off its end inside silence, then plays
  // again from the start.
  const std::vector<Step> oneShot = {
      {Loud, 0, 2000}, {PlayOnce}, {Advance, 777}, {Advance, 777}, {Advance, 777}, {Advance, 777},
      {Advance, 777},  {Advance, 777}, {Advance, 777}, {PlayOnce},     {Advance, 9000},
  };
  // Played from its last block: the first pass wraps from silence into the sound at the start.
  const std::vector<Step> wrapIntoSound = {
      {Loud, 0, 1024}, {Rewind, 8192 - 1024}, {PlayLooped}, {Advance, 300}, {Advance, 300}, {Advance, 300},
      {Advance, 5000},
  };
  struct Case {
    const char* what;
    uint16_t channels;
    uint16_t bits;
    uint32_t frequency;
    const std::vector<Step>* steps;
  };
  const Case cases[] = {
      {"16-bit mono, looped", 1, 16, 31013, &looped},
      {"16-bit mono, looped, one frame a pass", 1, 16, 22050, &looped},
      {"8-bit mono, looped (silence is 0x80)", 1, 8, 19999, &looped},
      {"16-bit stereo, looped", 2, 16, 44100, &looped},
      {"8-bit stereo, looped", 2, 8, 11025, &looped},
      {"16-bit mono, one-shot", 1, 16, 30001, &oneShot},
      {"8-bit mono, one-shot", 1, 8, 22050, &oneShot},
      {"16-bit stereo, one-shot", 2, 16, 17000, &oneShot},
      {"16-bit mono, wrapping into the sound", 1, 16, 41000, &wrapIntoSound},
      {"8-bit stereo, wrapping into the sound", 2, 8, 23456, &wrapIntoSound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint8_t silence = c.bits == 8 ? 0x80 : 0;
    bool soundHeard = false;
    auto run = [&](bool skip) {
      platform::audio::SetSilenceSkipForTests(skip);
      auto b = Make(8192, 22050, c.channels, c.bits);
      b->SetFrequency(c.frequency);
      std::vector<int64_t> heard;  // samples, then the play cursor and the status after each step
      for (const Step& s : *c.steps) {
        if (s.kind == Advance) {
          auto out = platform::headless::AdvanceAudio(s.a);
          heard.insert(heard.end(), out.begin(), out.end());
          soundHeard |= std::any_of(out.begin(), out.end(), [](int16_t v) { return v != 0; });
        }
        if (s.kind == Loud || s.kind == Silence) Write(*b, s.a, s.b, s.kind == Loud, silence);
        if (s.kind == PlayLooped || s.kind == PlayOnce) b->Play(s.kind == PlayLooped ? platform::SBP_LOOPING : 0);
        if (s.kind == Rewind) b->SetCurrentPosition(s.a);
        uint32_t play = 0, status = 0;
        b->GetCurrentPosition(&play, nullptr);
        b->GetStatus(&status);
        heard.push_back(play);
        heard.push_back(status);
      }
      return heard;
    };
    const std::vector<int64_t> skipping = run(true);
    const std::vector<int64_t> reading = run(false);
    EXPECT_EQ(skipping, reading);
    EXPECT_TRUE(soundHeard);
  }
}

// The mixer trusts what it knows of a buffer's silence, and it learns it at Unlock: a sample written
// through a region after its Unlock (which the API forbids) is not heard while its block is known
// silent. This shows the silent voices above were passed over, not read.
TEST_F(SoundBufferTest, SilenceIsLearntAtUnlock) {
  struct Case {
    uint16_t bits;
    uint8_t silence;
    uint8_t loud;  // the byte written behind the mixer's back
    int16_t heard;
  };
  for (const Case& c : {Case{16, 0x00, 0x10, 0x1010}, Case{8, 0x80, 0xC0, 0x4000}}) {
    SCOPED_TRACE(c.bits);
    auto b = Make(8192, 22050, 1, c.bits);
    Write(*b, 0, 8192, false, c.silence);
    void *p1, *p2;
    uint32_t n1, n2;
    ASSERT_EQ(b->Lock(0, 8192, &p1, &n1, &p2, &n2, 0), SoundResult::Ok);
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), SoundResult::Ok);
    std::fill_n(static_cast<uint8_t*>(p1), 8192, c.loud);
    b->Play(platform::SBP_LOOPING);
    EXPECT_EQ(platform::headless::AdvanceAudio(10)[0], 0);
    platform::audio::SetSilenceSkipForTests(false);
    EXPECT_EQ(platform::headless::AdvanceAudio(10)[0], c.heard);
    platform::audio::SetSilenceSkipForTests(true);
    Write(*b, 0, 2, true, c.silence);
    EXPECT_NE(platform::headless::AdvanceAudio(10)[0], 0) << "a lock over the block tells the mixer";
  }
}

TEST_F(SoundBufferTest, LostBufferRefusesUntilRestored) {
  auto b = Make(64);
  b->Play(platform::SBP_LOOPING);
  b->MarkLostForTests();
  uint32_t status = 0;
  b->GetStatus(&status);
  EXPECT_EQ(status, platform::SBS_BUFFERLOST);
  void *p1, *p2;
  uint32_t n1, n2;
  EXPECT_EQ(b->Lock(0, 2, &p1, &n1, &p2, &n2, 0), SoundResult::BufferLost);
  EXPECT_EQ(b->Play(platform::SBP_LOOPING), SoundResult::BufferLost);
  EXPECT_EQ(b->Restore(), SoundResult::Ok);
  EXPECT_EQ(b->Play(platform::SBP_LOOPING), SoundResult::Ok);
}

}  // namespace
