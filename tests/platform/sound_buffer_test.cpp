// The sound buffers on the manual output: control values read back exactly, lock regions, cursors,
// mixing of many buffers with resampling and pan.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio.h"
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
    primary.reset();
    device.reset();
    EXPECT_FALSE(platform::headless::ManualAudioOpen());
  }

  std::unique_ptr<platform::SoundBuffer> Make(uint32_t bytes, uint32_t rate = 22050, uint16_t channels = 1) {
    platform::SoundBufferDesc d;
    d.flags = platform::SBF_CTRL_FREQUENCY | platform::SBF_CTRL_PAN | platform::SBF_CTRL_VOLUME;
    d.bytes = bytes;
    d.format = platform::WaveFormat{channels, rate, 16};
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
