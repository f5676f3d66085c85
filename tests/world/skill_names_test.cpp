// The skill names read through the data cache, and their sorted index.
#include "tests/world/game_data_fixture.h"
#include "tools/sampledata/lib/skills_writer.h"

namespace {

class SkillNamesTest : public GameDataTest {
 protected:
  void LoadFrom(const sampledata::IndexedFile& files) {
    // The cache needs every required row; the skills rows are the ones under test.
    ASSERT_TRUE(WriteRequiredDataFiles(hd_));
    ASSERT_TRUE(files.Write(hd_, "skills.idx", "skills.mul"));
    StartCache(true);
    LoadSkillNames();
  }
};

TEST_F(SkillNamesTest, EverySkillKeepsItsSlotAndAMissingOneHasAnEmptyName) {
  std::vector<SkillName> names(49);
  names[4] = {1, "Zither"};
  names[6] = {0, "Apple"};
  names[7] = {1, std::string(120, 'q')};
  LoadFrom(sampledata::SkillFiles(names));
  EXPECT_EQ(SkillCount(), 49);
  EXPECT_EQ(GetSkillName(5)->name, "");
  EXPECT_EQ(GetSkillName(5)->flag, 0);
  EXPECT_EQ(GetSkillName(6)->name, "Apple");
  EXPECT_EQ(GetSkillName(4)->flag, 1);
  EXPECT_EQ(GetSkillName(7)->name.size(), 79u);
  EXPECT_EQ(GetSkillName(49), nullptr);
  EXPECT_EQ(GetSkillName(-1), nullptr);
}

TEST_F(SkillNamesTest, TheIndexIsSortedByNameBytesAndEqualNamesKeepTheirOrder) {
  SetSkillNames({{0, "beta"}, {0, "Beta"}, {0, "alpha"}, {0, "Beta"}, {0, "\xE9t\xE9"}, {0, "Alpha"}});
  EXPECT_EQ(SkillSortIndex(), (std::vector<uint8_t>{5, 1, 3, 2, 0, 4}));
  SetSkillNames({{0, "b"}, {0, "ab"}, {0, "a"}});
  EXPECT_EQ(SkillSortIndex(), (std::vector<uint8_t>{2, 1, 0}));
}

}  // namespace
