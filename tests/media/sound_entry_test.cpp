// The sound entry and index readers: bounds on entry length, sample count and ids.
#include "media/sound_entry.h"

#include <gtest/gtest.h>

#include <vector>

#include "media/sound_data.h"
#include "tools/sampledata/lib/sound_files.h"

namespace {

using sound_entry::Problem;

// Checks the path of a sound from index record to samples, then the text built for sound errors.
// Entries are a 40-byte header followed by 16-bit samples, and the reader reports a problem even
// for some entries it still plays. Ids are checked against the index size before any data is
// requested.
TEST(SoundEntry, LengthsTable) {
  struct Case {
    size_t bytes;
    bool plays;
    size_t pcm;
    Problem problem;
  };
  // At 41 bytes there is half a sample, so nothing plays. At 43 bytes the three after the header
  // are cut to two, and the entry plays but is reported as Truncated.
  const std::vector<Case> cases = {
      {0, false, 0, Problem::TooShort},
      {40, false, 0, Problem::TooShort},
      {41, false, 0, Problem::NoSamples},
      {42, true, 2, Problem::None},
      {43, true, 2, Problem::Truncated},  // the odd byte is dropped
      {40 + sound_entry::kMaxSampleBytes, true, sound_entry::kMaxSampleBytes, Problem::None},
      {40 + sound_entry::kMaxSampleBytes + 10, true, sound_entry::kMaxSampleBytes, Problem::Truncated},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> entry(c.bytes, 7);
    Problem problem = Problem::None;
    auto s = sound_entry::ReadSoundEntry(entry, &problem);
    EXPECT_EQ(s.has_value(), c.plays) << c.bytes;
    EXPECT_EQ(problem, c.problem) << c.bytes;
    if (s) {
      EXPECT_EQ(s->pcm.size(), c.pcm) << c.bytes;
      // The samples are a view into entry, not a copy, so entry must outlive s.
      EXPECT_EQ(s->pcm.data(), entry.data() + 40) << "the samples follow the 40-byte header";
    }
  }
}

TEST(SoundEntry, IndexRecordsAndIds) {
  sampledata::SoundFile f = sampledata::MakeSampleSounds();
  // Records of 12 bytes for ids 0 to 1145.
  ASSERT_EQ(f.index.size(), 1146u * 12);
  auto ambience = sound_entry::ReadIndexRecord(f.index, sampledata::kSampleAmbienceId);
  ASSERT_TRUE(ambience);
  EXPECT_GE(ambience->offset, 0);
  EXPECT_GT(ambience->length, 40);
  auto absent = sound_entry::ReadIndexRecord(f.index, 1);
  ASSERT_TRUE(absent);
  // An id without a sound still has a record, marked by offset -1, whereas an id outside the index
  // yields no record.
  EXPECT_EQ(absent->offset, -1);
  EXPECT_FALSE(sound_entry::ReadIndexRecord(f.index, 1146)) << "past the index";
  EXPECT_FALSE(sound_entry::ReadIndexRecord(f.index, -1));
  for (int id : {-1, 1146, 0xFFFF}) EXPECT_FALSE(sound_entry::ValidSoundId(id)) << id;
  EXPECT_TRUE(sound_entry::ValidSoundId(1145));
}

TEST(SoundData, FetchRefusesOutOfRangeIdsBeforeAskingTheSource) {
  int asked = 0;
  std::vector<uint8_t> entry = sampledata::MakeSoundEntry("x", {1, 2, 3});
  // Returns a view of the local entry and counts calls, which shows that refused ids do not get
  // this far.
  SoundData().fetchEntry = [&](int) -> std::span<const uint8_t> {
    ++asked;
    return entry;
  };
  EXPECT_TRUE(FetchSoundEntry(1146).empty());
  EXPECT_TRUE(FetchSoundEntry(-5).empty());
  EXPECT_EQ(asked, 0);
  // Three samples of two bytes each, without the header.
  EXPECT_EQ(FetchSoundSamples(3, false).size(), 6u);
  sound_data::ResetForTests();
}

}  // namespace

#include "media/sound_error.h"

namespace {

// The parts are joined as text, blank, name in brackets, blank, extra, so an empty extra leaves a
// trailing blank.
TEST(DirectSoundError, TextNameAndExtra) {
  using platform::SoundResult;
  EXPECT_EQ(FormatDirectSoundError("Failed to set cooperative level", SoundResult::InvalidParam, "Window Handle == 1"),
            "Failed to set cooperative level (DSERR_INVALIDPARAM) Window Handle == 1");
  EXPECT_EQ(FormatDirectSoundError("Failed to create sound buffer", SoundResult::OutOfMemory, ""),
            "Failed to create sound buffer (DSERR_OUTOFMEMORY) ");
  EXPECT_EQ(FormatDirectSoundError("DirectSound SetPan failed.", SoundResult::Ok, ""), "DirectSound SetPan failed.  ")
      << "an unknown result leaves nothing between the blanks";
}

}  // namespace
