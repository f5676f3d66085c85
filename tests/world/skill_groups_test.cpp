// "skillgrp.mul": the skill groups, with their bounds checked against the file's size and the tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/app.h"
#include "core/file_manager.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "world/skill_groups.h"
#include "world/skill_names.h"

namespace {

// Images of skillgrp.mul are built, damaged and parsed in memory, then loaded and saved through
// real files. The byte helper appends a value low byte first, for images with counts and indexes
// that are out of range. The file tests depend on the account, shard and character in CApp, which
// choose the folder, and on a FileManager started after the fresh program folder is set. Loading
// also changes the skill names, which the last test checks.
void PutLe32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

class SkillGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::UseFreshProgramFolder("skillgroups");
    FileManager::startup();
    skill_groups::ResetForTests();
  }
  void TearDown() override { FileManager::ResetForTests(); }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    testenv::WriteTextFile(folder_, name, std::string(bytes.begin(), bytes.end()));
  }
  std::string folder_;
};

TEST_F(SkillGroupsTest, SkillGroupsRoundTripAndOneGroupHoldsTwoHundredFourBytes) {
  SkillGroups g;
  // A single group stores no name, so the image is the 4-byte count and 50 group numbers of 4
  // bytes: 4 + 200 = 204.
  EXPECT_EQ(BuildSkillGroups(g).size(), 204u);
  g.count = 3;
  g.names[1] = "Combat";
  g.names[2] = "A name far longer than sixteen";
  g.groupOf[5] = 2;
  g.groupOf[49] = 1;
  std::vector<uint8_t> bytes = BuildSkillGroups(g);
  // Group 0 has no name in the file, so three groups store two 17-byte names: 4 + 34 + 200 = 238
  // bytes.
  ASSERT_EQ(bytes.size(), 4u + 2 * 17 + 200);
  std::optional<SkillGroups> back = ParseSkillGroups(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->count, 3);
  EXPECT_EQ(back->names[1], "Combat");
  // The 17-byte field keeps 16 characters and a terminator; the rest of the name is cut.
  EXPECT_EQ(back->names[2], "A name far longe");
  EXPECT_EQ(back->groupOf[5], 2);
  EXPECT_EQ(back->groupOf[49], 1);
}

TEST_F(SkillGroupsTest, StoredCountsAndIndexesAreCheckedAgainstTheFileAndTheTables) {
  // A valid image needs (count - 1) * 17 + 200 bytes after the count, so 12 groups need 387 and
  // 386 fails. The 13-group image has exactly the right size and is still refused, which makes 12
  // the limit of the table.
  struct Case {
    int32_t count;
    std::size_t size;  // bytes after the count
    bool valid;
  } cases[] = {
      {1, 200, true}, {1, 199, false}, {0, 200, false}, {-1, 200, false}, {13, 12 * 17 + 200, false},
      {12, 11 * 17 + 200, true}, {12, 11 * 17 + 199, false}, {0x7FFFFFFF, 200, false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    PutLe32(bytes, static_cast<uint32_t>(c.count));
    bytes.resize(4 + c.size, 0);
    EXPECT_EQ(ParseSkillGroups(bytes).has_value(), c.valid) << c.count << " " << c.size;
  }
  std::vector<uint8_t> bytes;
  PutLe32(bytes, 2);
  bytes.insert(bytes.end(), 17, 'x');  // no terminator in the field
  // Skill 7 names group 9 and skill 8 names -1, both outside the two groups. Such an index falls
  // back to group 0 and does not make the whole file invalid.
  for (int s = 0; s < 50; ++s) PutLe32(bytes, s == 7 ? 9 : s == 8 ? 0xFFFFFFFFu : 1);
  std::optional<SkillGroups> g = ParseSkillGroups(bytes);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->names[1], std::string(16, 'x'));
  EXPECT_EQ(g->groupOf[7], 0);
  EXPECT_EQ(g->groupOf[8], 0);
  EXPECT_EQ(g->groupOf[6], 1);
}

TEST_F(SkillGroupsTest, LoadingPrefersTheCharacterFolderAndSavingFallsBackToTheProgramFolder) {
  SkillGroups base;
  base.count = 2;
  base.names[1] = "Base";
  Write("skillgrp.mul", BuildSkillGroups(base));
  SkillGroups own = base;
  own.names[1] = "Own";
  Write("Desktop/a/s/c/skillgrp.mul", BuildSkillGroups(own));
  // Account, shard and character are not set yet, so the file in the character folder is not
  // chosen.
  LoadSkillGroups();
  EXPECT_EQ(TheSkillGroups().names[1], "Base");
  CApp::Instance().acctId = "a";
  CApp::Instance().shardName = "s";
  CApp::Instance().name = "c";
  LoadSkillGroups();
  EXPECT_EQ(TheSkillGroups().names[1], "Own");
  // The name of group 0 is not stored, so it has to come from the built-in state after a load.
  EXPECT_EQ(TheSkillGroups().names[0], "Miscellaneous");

  // A character whose folder does not exist: the groups go to the program folder.
  CApp::Instance().name = "nobody";
  TheSkillGroups().names[1] = "Saved";
  ASSERT_TRUE(SaveSkillGroups());
  LoadSkillGroups();
  EXPECT_EQ(TheSkillGroups().names[1], "Saved");

  // A broken file keeps the built-in state.
  Write("skillgrp.mul", std::vector<uint8_t>{5, 0, 0, 0});
  // The file promises five groups but ends after the count. The count falls to 1, not to the 2 of
  // the groups saved before, so a failed load does not keep the previous groups.
  LoadSkillGroups();
  EXPECT_EQ(TheSkillGroups().count, 1);
}

TEST_F(SkillGroupsTest, LoadingGroupsShowsTheNineBuiltInSkillNamesUntilTheDataIsReadAgain) {
  // One unusual name is set first, so the nine names seen afterwards can only come from
  // LoadSkillGroups.
  SetSkillNames({{1, "Zebra riding"}});
  LoadSkillGroups();
  ASSERT_EQ(SkillCount(), 9);
  EXPECT_EQ(GetSkillName(0)->name, "Magic Defense");
  EXPECT_EQ(GetSkillName(8)->name, "Alchemy");
  EXPECT_EQ(GetSkillName(9), nullptr);
}

}  // namespace
