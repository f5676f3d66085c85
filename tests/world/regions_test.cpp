// "regions.mul" in its three layouts, the region table, the seasons and the version string.
#include "core/le_bytes.h"
#include "tests/world/game_data_fixture.h"
#include "tools/sampledata/lib/regions_writer.h"
#include "world/region_manager.h"
#include "world/seasons.h"
#include "world/version_manager.h"

namespace {

// Region records with known values are written to bytes by the sampledata writer, and the tests
// compare what ParseRegions and RegionManager make of them; the season and version tests need no
// files. The builder gives numbers, later, flag and last the values 1 to 11 in order, so a field
// that a layout drops or shifts shows in the comparison. Parser tests work on byte vectors, while
// manager tests act through regions.mul and startup. The region table and the current season
// outlive a test, so their fixtures reset them in TearDown.
RegionRecord Region(const char* name, uint16_t id) {
  RegionRecord r;
  r.name = name;
  r.id = id;
  r.numbers = {1, 2, 3, 4, 5, 6};
  r.text = "text of " + std::string(name);
  r.later = {7, 8, 9};
  r.flag = 10;
  r.last = 11;
  return r;
}

TEST(RegionReaderTest, EachVersionReadsItsOwnLayout) {
  struct Case {
    uint16_t version;
    std::size_t recordSize;
    bool text;
    int laterKept;  // how many of the three later numbers the layout holds
    bool last;
  };
  const Case cases[] = {{0x1234, 58, false, 0, false}, {0xFACE, 103, true, 2, false}, {0xFACF, 107, true, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::vector<uint8_t> bytes = sampledata::RegionsBytes(c.version, {Region("Alpha", 1), Region("Beta", 8191)});
    // The leading version word exists only from 0xFACE on. Two records therefore take 2 * 58 = 116
    // bytes in the oldest layout, 2 + 2 * 103 = 208 for 0xFACE and 2 + 2 * 107 = 216 for 0xFACF.
    EXPECT_EQ(bytes.size(), (c.version >= 0xFACE ? 2 : 0) + 2 * c.recordSize);
    RegionFile f = ParseRegions(bytes);
    ASSERT_EQ(f.records.size(), 2u);
    EXPECT_FALSE(f.truncated);
    // The second record is the one compared, since a wrong record size or a misjudged header would
    // shift it. Its id 8191 is also the highest one accepted.
    const RegionRecord& r = f.records[1];
    EXPECT_EQ(r.name, "Beta");
    EXPECT_EQ(r.id, 8191);
    EXPECT_EQ(r.numbers, (std::array<uint16_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(r.text, c.text ? "text of Beta" : "");
    // With laterKept 2 the numbers come back as 7, 8 and 0: a number the layout lacks must read as
    // zero.
    EXPECT_EQ(r.later[0], c.laterKept >= 1 ? 7 : 0);
    EXPECT_EQ(r.later[1], c.laterKept >= 2 ? 8 : 0);
    EXPECT_EQ(r.later[2], c.laterKept >= 3 ? 9 : 0);
    EXPECT_EQ(r.flag, c.text ? 10 : 0);
    EXPECT_EQ(r.last, c.last ? 11 : 0);
  }
}

TEST(RegionReaderTest, AFirstWordBelowTheMarkIsPartOfTheFirstName) {
  std::vector<uint8_t> bytes = sampledata::RegionsBytes(0, {Region("Oak", 3)});
  RegionFile f = ParseRegions(bytes);
  // The first two bytes are 'O' and 'a', 0x614F in little-endian order, which is below 0xFACE. The
  // parser reports that word as the version and still leaves both bytes in the name.
  EXPECT_EQ(f.version, LoadLE16(bytes.data()));
  ASSERT_EQ(f.records.size(), 1u);
  EXPECT_EQ(f.records[0].name.substr(0, 2), "Oa");
}

TEST(RegionReaderTest, BadIdsAreSkippedAndAShortRecordEndsTheFile) {
  std::vector<uint8_t> bytes = sampledata::RegionsBytes(0xFACF, {Region("In", 5), Region("Out", 8192), Region("Cut", 6)});
  // The last record keeps 104 of its 107 bytes, so "Cut" is lost to truncation. "Out" is whole and
  // is dropped for its id alone, which keeps the two outcomes apart.
  bytes.resize(bytes.size() - 3);
  RegionFile f = ParseRegions(bytes);
  ASSERT_EQ(f.records.size(), 1u);
  EXPECT_EQ(f.records[0].name, "In");
  EXPECT_EQ(f.skippedIds, 1);
  EXPECT_TRUE(f.truncated);
  // A single byte cannot hold even the version word, so the parser has to check the size before it
  // reads it.
  EXPECT_TRUE(ParseRegions(std::vector<uint8_t>{0xCE}).records.empty());
}

class RegionManagerTest : public GameDataTest {
 protected:
  void TearDown() override {
    RegionManager::ResetForTests();
    GameDataTest::TearDown();
  }
};

TEST_F(RegionManagerTest, ALaterRecordOfAnIdReplacesTheEarlierOne) {
  ASSERT_TRUE(sampledata::WriteFile(hd_, "regions.mul",
                                    sampledata::RegionsBytes(0xFACF, {Region("First", 9), Region("Other", 2), Region("Second", 9)})));
  RegionManager::startup();
  // Three records carry two distinct ids, so a replaced id is counted once.
  EXPECT_EQ(RegionManager::Count(), 2);
  ASSERT_NE(RegionManager::Find(9), nullptr);
  EXPECT_EQ(RegionManager::Find(9)->name, "Second");
  EXPECT_EQ(RegionManager::Find(8192), nullptr);
  EXPECT_TRUE(Problems().empty());
  RegionManager::shutdown();
  EXPECT_EQ(RegionManager::Count(), 0);
}

TEST_F(RegionManagerTest, AMissingFileLeavesTheTableEmptyWithAWarning) {
  RegionManager::startup();
  EXPECT_EQ(RegionManager::Count(), 0);
  EXPECT_TRUE(Reported(ReportLevel::Warning, "RegionManager::readRegionsIntoMemory: cannot open file 'regions.mul'."));
}

class SeasonTest : public ::testing::Test {
 protected:
  void TearDown() override { seasons::ResetForTests(); }
};

TEST_F(SeasonTest, LandAndStaticArtFollowTheSeason) {
  struct Case {
    int season;
    uint16_t land, landWants, art, artWants;
  };
  // Rows whose wanted value equals the input matter as much as the others: season 3 turns land 197
  // into 283 but leaves art 3244 alone, while season 4 turns that art into 7053 and leaves the
  // land alone.
  const Case cases[] = {
      {1, 197, 197, 3244, 3244}, {3, 197, 283, 3244, 3244}, {3, 1537, 284, 3239, 3239}, {3, 806, 915, 1, 1},
      {3, 206, 1472, 7038, 7038}, {4, 197, 197, 3244, 7053}, {4, 3, 3, 7038, 7732},    {0, 197, 197, 3244, 3142},
      {2, 248, 248, 3204, 6946}, {4, 1, 1, 3233, 7086},     {4, 1, 1, 3350, 7053},     {0, 1, 1, 3349, 3349},
  };
  for (const Case& c : cases) {
    SetCurrentSeason(c.season);
    EXPECT_EQ(SeasonLandTile(c.land), c.landWants) << c.season << " land " << c.land;
    EXPECT_EQ(SeasonStaticArt(c.art), c.artWants) << c.season << " art " << c.art;
  }
  SetCurrentSeason(3);
  // An id past the land range comes back as it is. If it were masked to 14 bits it would be taken
  // for 197 and become 283.
  EXPECT_EQ(SeasonLandTile(16384 + 197), 16384 + 197);
  SetCurrentSeason(7);  // ignored
  EXPECT_EQ(CurrentSeason(), 3);
}

TEST(VersionManagerTest, TheVersionStringIsOneBufferAndTheNumberingIsSet) {
  const char* a = GetClientVersion();
  EXPECT_STREQ(a, "3.0.6a");
  // This compares pointers, not text: both calls must return the same buffer.
  EXPECT_EQ(GetClientVersion(), a);
  CVersionManager::startup();
  EXPECT_EQ(CVersionManager::GetKind(CVersionManager::Region).base, 368328);
  // The last block kind has to end exactly at kBlockBase, which ties the table of kinds to the
  // constant.
  EXPECT_EQ(CVersionManager::GetKind(CVersionManager::Multi).base + CVersionManager::GetKind(CVersionManager::Multi).count,
            CVersionManager::kBlockBase);
  // Every kind ends where the next begins.
  for (int k = 0; k + 1 < CVersionManager::KindCount; ++k) {
    auto kind = CVersionManager::GetKind(static_cast<CVersionManager::KindId>(k));
    EXPECT_EQ(kind.base + kind.count, CVersionManager::GetKind(static_cast<CVersionManager::KindId>(k + 1)).base) << k;
  }
}

}  // namespace
