// The animated-art table: loading "animdata.mul", the timing of a step, shared entries and the
// frame index kept inside the 64 offsets.
#include "tests/world/game_data_fixture.h"
#include "tools/sampledata/lib/animdata_writer.h"

namespace {

class AnimDataTest : public GameDataTest {
 protected:
  // A group holds 8 entries, so the default 2048 groups cover all 16384 ids. If writing fails, the
  // assertion leaves this helper before Load.
  void LoadEntries(const std::map<int, AnimDataRecord>& entries, int groups = 2048) {
    ASSERT_TRUE(sampledata::WriteFile(hd_, "animdata.mul", sampledata::AnimDataBytes(entries, groups)));
    animCrap::Load();
  }
  static AnimDataRecord Record(uint8_t count, uint8_t interval, uint8_t delay, uint8_t index = 0) {
    AnimDataRecord r;
    // Each offset is twice its frame number, so a test can read the frame from the offset: 4 means
    // frame 2. The largest, 126, still fits int8_t.
    for (int i = 0; i < 64; ++i) r.offsets[static_cast<std::size_t>(i)] = static_cast<int8_t>(i * 2);
    r.frameCount = count;
    r.interval = interval;
    r.startDelay = delay;
    r.frameIndex = index;
    return r;
  }
};

TEST_F(AnimDataTest, AnEntryAdvancesWhenTickPlusDelayIsAMultipleOfItsInterval) {
  // With interval 4 and delay 1, the tick plus 1 must divide by 4: 3, 7 and 11. On the other ticks
  // StepObject returns nothing.
  LoadEntries({{100, Record(3, 4, 1)}});
  std::vector<uint32_t> advanced;
  std::vector<int8_t> shown;
  for (int step = 0; step < 12; ++step) {
    animCrap::BeginStep();
    if (auto offset = animCrap::StepObject(100)) {
      advanced.push_back(animCrap::Tick());
      shown.push_back(*offset);
    }
  }
  EXPECT_EQ(advanced, (std::vector<uint32_t>{3, 7, 11}));
  EXPECT_EQ(shown, (std::vector<int8_t>{2, 4, 0}));  // frames 1, 2, then back to 0
}

TEST_F(AnimDataTest, ObjectsOfOneArtIdShareTheEntryWhichAdvancesOncePerTick) {
  LoadEntries({{7, Record(5, 1, 0)}});
  for (int step = 0; step < 3; ++step) {
    animCrap::BeginStep();
    auto a = animCrap::StepObject(7);
    auto b = animCrap::StepObject(7);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    // Offsets run 2, 4, 6. Were the entry to advance for each object, b would already be a frame
    // ahead of a.
    EXPECT_EQ(*a, (step + 1) * 2);
  }
}

TEST_F(AnimDataTest, TheFrameIndexNeverLeavesTheOffsets) {
  // Bad records on purpose: no frames with index 9, index 50 of 3 frames, 200 frames where 64 fit,
  // and index 255 of 2.
  LoadEntries({{1, Record(0, 1, 0, 9)}, {2, Record(3, 1, 0, 50)}, {3, Record(200, 1, 0, 63)}, {4, Record(2, 1, 0, 255)}});
  EXPECT_EQ(animCrap::Entry(3)->frameCount, 64);
  // 200 steps take the 64-frame entry round more than three times, so its wrap is tested too.
  for (int step = 0; step < 200; ++step) {
    animCrap::BeginStep();
    for (uint16_t art : {1, 2, 3, 4}) {
      auto offset = animCrap::StepObject(art);
      ASSERT_TRUE(offset);
      const AnimDataEntry* e = animCrap::Entry(art);
      ASSERT_LT(e->frameIndex, 64);
      // With a count of 0 no index could be below it, so just the bound of 64 applies.
      if (e->frameCount) {
        ASSERT_LT(e->frameIndex, e->frameCount);
      }
    }
  }
  EXPECT_EQ(animCrap::Entry(1)->frameIndex, 0);  // no frames: always the art itself
  // One past the last id, 16383.
  EXPECT_FALSE(animCrap::StepObject(16384));
  EXPECT_EQ(animCrap::Entry(16384), nullptr);
}

TEST_F(AnimDataTest, AMissingOrShortFileLeavesTheDefaults) {
  animCrap::Load();  // no file
  EXPECT_EQ(animCrap::Entry(5)->interval, 8);
  EXPECT_EQ(animCrap::Entry(5)->frameCount, 0);
  EXPECT_TRUE(Problems().empty());

  // Two groups hold ids 0 to 15: entry 3 is read, while 20 keeps the default interval of 8.
  LoadEntries({{3, Record(4, 2, 0)}, {20, Record(4, 2, 0)}}, 2);  // two groups only
  EXPECT_EQ(animCrap::Entry(3)->interval, 2);
  EXPECT_EQ(animCrap::Entry(20)->interval, 8);
  EXPECT_TRUE(Reported(ReportLevel::Warning, "holds 16 of 16384 entries"));
  // An interval of 0 never animates.
  LoadEntries({{9, Record(4, 0, 0)}});
  animCrap::BeginStep();
  EXPECT_FALSE(animCrap::StepObject(9));
}

}  // namespace
