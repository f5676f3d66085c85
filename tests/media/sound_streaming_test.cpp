// Streaming through the channels' half-buffer refills, watched at the output: a ramp of counting
// samples must come out whole, without a gap or a repeat.
#include <algorithm>

#include "tests/media/sound_fixture.h"

namespace {

size_t FirstSound(const std::vector<int16_t>& left) {
  auto it = std::find_if(left.begin(), left.end(), [](int16_t v) { return v != 0; });
  return static_cast<size_t>(it - left.begin());
}

struct StreamCase {
  const char* name;
  size_t samples;
  bool loop;
  uint32_t cursorBytes;  // where channel 0's play cursor stands when the sound starts
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class StreamingTest : public SoundFixture, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(StreamingTest, RampComesOutWithoutGapOrRepeat) {
  const StreamCase& c = GetParam();
  Start();
  AddSound(100, Ramp(c.samples));
  platform::headless::AdvanceAudio(c.cursorBytes / 2);
  ASSERT_EQ(PlayCursor(0), c.cursorBytes);
  ASSERT_EQ(SoundManager::PlaySound(100, 0, 0, c.loop ? 1 : 0, 0, 0), 0);

  const std::vector<int16_t> ramp = Ramp(c.samples);
  const size_t checked = c.loop ? c.samples * 2 + 40000 : c.samples;
  std::vector<int16_t> left = Run(static_cast<uint32_t>(checked + 4000 + lead * 2));
  size_t s = FirstSound(left);
  ASSERT_LE(s, size_t{lead} + 1) << "the sound starts at the write cursor";
  for (size_t i = 0; i < checked; ++i)
    ASSERT_EQ(left[s + i], ramp[i % c.samples]) << c.name << ": sample " << i;
  if (!c.loop) {
    for (size_t i = checked; i < checked + 2000; ++i) ASSERT_EQ(left[s + i], 0) << "silence after the end, " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, StreamingTest,
    ::testing::Values(
        // Cursor in half 0: the first fill is one region up to the end of the buffer.
        StreamCase{"one-shot, cursor in half 0", 100000, false, 2000},
        // Cursor and write cursor in half 1: the fill wraps into a second region (all of half 0).
        StreamCase{"one-shot, wrapped fill", 100000, false, 40000},
        // Write cursor wrapped past the end while the play cursor is near it: one region in half 0.
        StreamCase{"one-shot, write cursor wrapped", 100000, false, 65536 - 200},
        StreamCase{"looped, cursor in half 0", 40000, true, 2000},
        StreamCase{"looped, wrapped fill", 40000, true, 40000},
        StreamCase{"looped, write cursor wrapped", 40000, true, 65536 - 200},
        StreamCase{"one-shot shorter than a half", 3000, false, 40000},
        // A looped sound shorter than a single-region fill repeats within it.
        StreamCase{"short loop, one region", 1000, true, 2000}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(SoundFixture, ShortLoopInWrappedFillPlaysOnceThenRepeatsFromTheFirstRefill) {
  Start();
  const size_t n = 1000;
  AddSound(100, Ramp(n));
  platform::headless::AdvanceAudio(40000 / 2);
  ASSERT_EQ(SoundManager::PlaySound(100, 0, 0, 1, 0, 0), 0);
  std::vector<int16_t> left = Run(60000);
  size_t s = FirstSound(left);
  for (size_t i = 0; i < n; ++i) ASSERT_EQ(left[s + i], static_cast<int16_t>(i + 1));
  // Silence up to the start of half 1 (where the cursor stood), which the first refill fills.
  size_t restart = s + n;
  while (restart < left.size() && left[restart] == 0) ++restart;
  ASSERT_GT(restart, s + n + 1000) << "silence follows the single play";
  for (size_t i = 0; i < 3 * n; ++i) ASSERT_EQ(left[restart + i], static_cast<int16_t>(i % n + 1));
}

TEST_F(SoundFixture, OneShotFreesItsChannelAfterBothHalvesFallSilent) {
  Start();
  AddSound(100, Ramp(5000));
  ASSERT_EQ(SoundManager::PlaySound(100, 0, 0, 0, 14, 1), 0);
  CStreamBuf* ch = SoundManager::Channel(0);
  EXPECT_EQ(ch->soundId, 100);
  Run(5000 + 16384);
  EXPECT_EQ(ch->soundId, 100) << "held until both halves were refilled with silence";
  Run(3 * 32768);
  EXPECT_EQ(ch->soundId, CStreamBuf::kFree);
  uint32_t frequency = 0;
  ch->Buffer()->GetFrequency(&frequency);
  EXPECT_EQ(frequency, 22048u) << "back to the buffer's own rate";
}

TEST_F(SoundFixture, SoundOffStopsEverythingAndOnResumesWhereItStopped) {
  Start();
  const size_t n = 60000;
  AddSound(100, Ramp(n));
  ASSERT_EQ(SoundManager::PlaySound(100, 0, 0, 0, 0, 0), 0);
  std::vector<int16_t> heard = Run(20000);
  SoundManager::EnableSound(false);
  uint32_t cursor = PlayCursor(0);
  EXPECT_EQ(SoundManager::PlaySound(100, 0, 0, 0, 0, 1), -1) << "every play refused while off";
  std::vector<int16_t> off = Run(10000);
  EXPECT_TRUE(std::all_of(off.begin(), off.end(), [](int16_t v) { return v == 0; }));
  EXPECT_EQ(PlayCursor(0), cursor);
  EXPECT_EQ(SoundManager::Channel(0)->soundId, 100) << "the channel keeps its sound";
  SoundManager::EnableSound(true);
  SoundManager::Update();
  std::vector<int16_t> rest = Run(static_cast<uint32_t>(n));
  heard.insert(heard.end(), rest.begin(), rest.end());
  size_t s = FirstSound(heard);
  std::vector<int16_t> ramp = Ramp(n);
  for (size_t i = 0; i < n; ++i) ASSERT_EQ(heard[s + i], ramp[i]) << "sample " << i;
}

TEST_F(SoundFixture, LostBufferFreesTheChannelWhileStreaming) {
  Start();
  AddSound(100, Ramp(50000));
  ASSERT_EQ(SoundManager::PlaySound(100, 0, 0, 1, 0, 0), 0);
  Run(3000);
  SoundManager::Channel(0)->Buffer()->MarkLostForTests();
  SoundManager::Update();
  EXPECT_EQ(SoundManager::Channel(0)->soundId, CStreamBuf::kFree);
  std::vector<int16_t> left = Run(70000);
  EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](int16_t v) { return v == 0; }));
}

}  // namespace
