// The skills window: the row count as groups expand, are deleted (every pairing of the group's and
// "Miscellaneous"'s expanded state) and take dropped skills; renames, the group limits, the drag
// threshold and scrolling to the last row; the change report's sums; the lock button's cycle and
// bytes; and the skill lists that open the player's window and a list's own window.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "core/char_data.h"
#include "core/config.h"
#include "core/system_message.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "gump/thumb_gump.h"
#include "gump/waiting_gump.h"
#include "tests/gump/gump_harness.h"
#include "tests/support/program_folder.h"
#include "windows/reading_windows.h"
#include "windows/skill_gump.h"
#include "world/last_used.h"
#include "world/skill_groups.h"
#include "world/skill_names.h"
#include "world/world_actions.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Groups: 0 "Miscellaneous" {Alchemy, Begging}, 1 "Craft" {Camping, Dancing, Evaluating},
// 2 "Trade" {Fishing, Gardening}, 3 "Empty" {}.
const std::vector<SkillName> kNames = {{1, "Fishing"},  {0, "Alchemy"}, {0, "Camping"},  {1, "Begging"},
                                       {0, "Dancing"},  {0, "Gardening"}, {2, "Evaluating"}};
// By name: Alchemy 1, Begging 3, Camping 2, Dancing 4, Evaluating 6, Fishing 0, Gardening 5.

class SkillsWindowTest : public gumptest::GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    // The window saves "skillgrp.mul" in the program folder: a private one, since the file manager
    // started in the shared working folder of the test run, where other tests save theirs too.
    const std::string folder = testenv::UseFreshProgramFolder("skills-window");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    for (int id : {2080, 2081, 2082, 2083}) gumptest::Harness::SolidArt(id, 345, 60, 0x2108);
    for (int id : {2093, 2094, 2095, 2105, 2084, 2085, 2106, 2088, 2103, 2104}) gumptest::Harness::SolidArt(id, 16, 10, 0x1084);
    for (int id : {2086, 2087, 2436, 2438, 2092, 210, 211}) gumptest::Harness::SolidArt(id, 12, 12, 0x7C00);
    WorldActions().sendPacket = [this](const std::vector<uint8_t>& p) { sent.push_back(p); };
    skill_groups::ResetForTests();
    skill_values::ResetForTests();
    last_used::ResetForTests();
    SkillGroups& g = TheSkillGroups();
    g.count = 4;
    g.names[1] = "Craft";
    g.names[2] = "Trade";
    g.names[3] = "Empty";
    // By skill number: Fishing 2, Alchemy 0, Camping 1, Begging 0, Dancing 1, Gardening 2, Evaluating 1.
    const int groupOf[] = {2, 0, 1, 0, 1, 2, 1};
    for (int s = 0; s < 7; ++s) g.groupOf[s] = groupOf[s];
    Config().skillReportDiff = 1;
    SystemMessageShow().show = [this](int32_t, int32_t, const char* text) { messages.push_back(text); };
  }
  void TearDown() override {
    SystemMessageShow().show = nullptr;
    CGumpManager::ResetForTests();
    PlayerSkillGump() = nullptr;
    SetSkillGumpPending(false);
    WorldActions().sendPacket = nullptr;
    skill_names::ResetForTests();
    skill_groups::ResetForTests();
    skill_values::ResetForTests();
    Config().skillReportDiff = 1;
    GumpTest::TearDown();
  }
  CSkillGump* Open() {
    auto* w = new CSkillGump(0, 0);
    w->AddGump(nullptr);
    SetSkillNames(kNames);  // the test's names in place of the data files'
    w->RedrawList();
    return w;
  }
  // The top of painted row k (list top 74 + 2 + 17 k).
  static int RowY(int k) { return 76 + 17 * k + 5; }
  void ClickArrow(CSkillGump* w, int k) {
    h.Press(w->x + 30, w->y + RowY(k));
    h.Release(w->x + 30, w->y + RowY(k));
  }
  void ClickName(CSkillGump* w, int k) {
    h.Press(w->x + 50, w->y + RowY(k));
    h.Release(w->x + 50, w->y + RowY(k));
  }
  std::vector<Bytes> sent;
  std::vector<std::string> messages;
};

TEST_F(SkillsWindowTest, RowCountFollowsExpandDeleteAndDrop) {
  // With every group collapsed the rows are the four group rows.
  CSkillGump* w = Open();
  EXPECT_EQ(w->rows.RowCount(), 4);
  ClickArrow(w, 1);  // "Craft": 3 skills
  EXPECT_TRUE(w->rows.expanded[1]);
  EXPECT_EQ(w->rows.RowCount(), 7);
  ClickArrow(w, 1);
  EXPECT_EQ(w->rows.RowCount(), 4);
  ClickArrow(w, 3);  // "Empty" has no skills: nothing changes
  EXPECT_FALSE(w->rows.expanded[3]);
  delete w;

  // Deleting "Craft" (3 skills) in each pairing of its and "Miscellaneous"'s state.
  struct Case {
    bool craftExpanded, miscExpanded;
    int before, after;
  } cases[] = {{true, true, 9, 8}, {true, false, 7, 3}, {false, true, 6, 8}, {false, false, 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "craft " << c.craftExpanded << " misc " << c.miscExpanded);
    SetUp();
    w = Open();
    w->rows.expanded[0] = c.miscExpanded;
    w->rows.expanded[1] = c.craftExpanded;
    w->RedrawList();
    EXPECT_EQ(w->rows.RowCount(), c.before);
    w->selectedGroup = 1;
    messages.clear();
    w->HandleKey(0xE02E);
    EXPECT_EQ(w->rows.RowCount(), c.after);
    EXPECT_EQ(TheSkillGroups().count, 3);
    EXPECT_EQ(TheSkillGroups().names[1], "Trade");
    EXPECT_EQ(TheSkillGroups().groupOf[2], 0);
    EXPECT_EQ(TheSkillGroups().groupOf[0], 1);  // Trade's skills follow their group down
    EXPECT_EQ(messages, std::vector<std::string>{"Skills moved to Miscellaneous."});
    const auto saved = LoadCharacterFile("skillgrp.mul");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(ParseSkillGroups(*saved)->count, 3);
    CGumpManager::ResetForTests();
  }
}

TEST_F(SkillsWindowTest, ASkillDroppedOnACollapsedGroupHidesAndOverEmptySpaceStays) {
  CSkillGump* w = Open();
  ClickArrow(w, 0);  // Miscellaneous: Alchemy, Begging
  ASSERT_EQ(w->rows.RowCount(), 6);
  // Rows: Misc, Alchemy, Begging, Craft, Trade, Empty. Drag Begging (row 2) onto Trade (row 4).
  const int sx = w->x + 60, sy = w->y + RowY(2);
  h.Press(sx, sy);
  h.Move(sx + 4, sy);
  h.Tick(10);
  EXPECT_EQ(w->dragging, 0);  // 4 pixels are no drag
  h.Move(sx, sy + 17 * 2);
  h.Tick(10);
  ASSERT_EQ(w->dragging, 1);
  EXPECT_EQ(w->rows.draggedSkill, 1);  // Begging's by-name place
  EXPECT_EQ(w->rows.dropGroup, 2);
  h.Release(sx, sy + 17 * 2);
  EXPECT_EQ(TheSkillGroups().groupOf[3], 2);
  EXPECT_EQ(w->rows.RowCount(), 5);
  // Dragging Alchemy out over nothing and back: it stays in its own group.
  h.Press(w->x + 55, w->y + RowY(1));
  h.Move(w->x + 55, w->y + 290);
  h.Tick(10);
  h.Release(w->x + 55, w->y + 290);
  EXPECT_EQ(TheSkillGroups().groupOf[1], 0);
  EXPECT_EQ(w->rows.RowCount(), 5);
}

TEST_F(SkillsWindowTest, RenamesNewGroupsAndTheirLimits) {
  CSkillGump* w = Open();
  ClickName(w, 1);  // selects Craft
  EXPECT_EQ(w->selectedGroup, 1);
  EXPECT_EQ(CGumpManager::Focus(), w);
  ClickName(w, 1);  // a second click on the selected name starts the rename
  ASSERT_EQ(w->editing, 1);
  ASSERT_NE(w->groupEditor, nullptr);
  EXPECT_EQ(CGumpManager::Focus(), w->groupEditor);
  for (int i = 0; i < 5; ++i) h.Key(8);
  h.Key(13);  // Enter with an empty field keeps the old name
  EXPECT_EQ(w->editing, 0);
  EXPECT_EQ(TheSkillGroups().names[1], "Craft");
  ClickName(w, 1);
  ClickName(w, 1);
  h.Type("s");
  ClickName(w, 3);  // a click elsewhere ends the rename and keeps the name
  EXPECT_EQ(TheSkillGroups().names[1], "Crafts");
  EXPECT_EQ(ParseSkillGroups(*LoadCharacterFile("skillgrp.mul"))->names[1], "Crafts");

  // Group 0 cannot go; the thirteenth group is refused.
  w->selectedGroup = 0;
  w->HandleKey(0xE02E);
  ASSERT_NE(CGumpManager::Modal(), nullptr);
  EXPECT_STREQ(static_cast<CWaitingGump*>(CGumpManager::Modal())->debugName, "waiting gump");
  delete CGumpManager::Modal();
  EXPECT_EQ(TheSkillGroups().count, 4);
  for (int i = 0; i < 8; ++i) w->NewGroup();
  EXPECT_EQ(TheSkillGroups().count, 12);
  EXPECT_EQ(TheSkillGroups().names[11], "New Group");
  EXPECT_EQ(CGumpManager::Modal(), nullptr);
  w->NewGroup();
  EXPECT_EQ(TheSkillGroups().count, 12);
  EXPECT_NE(CGumpManager::Modal(), nullptr);
}

TEST_F(SkillsWindowTest, ScrollingDownStopsWithTheLastRowOnTop) {
  CSkillGump* w = Open();
  for (int g = 0; g < 3; ++g) w->rows.expanded[g] = true;
  w->RedrawList();
  const int rows = w->rows.RowCount();
  ASSERT_EQ(rows, 11);
  for (int i = 0; i < 20; ++i) w->ScrollOne(true);
  EXPECT_EQ(w->top, (SkillRow{true, 3}));
  EXPECT_EQ(w->scrollPosition, rows - 1);
  for (int i = 0; i < 20; ++i) w->ScrollOne(false);
  EXPECT_EQ(w->top, (SkillRow{true, 0}));
  // The thumb's middle walks half the rows.
  w->ScrollTo(50, 100);
  EXPECT_EQ(w->scrollPosition, 5);
}

TEST_F(SkillsWindowTest, ChangeReportsSumSmallStepsAndTellEachStepsSize) {
  struct Step {
    int to;
    const char* message;  // "" none
  };
  struct Case {
    int reportDiff;
    int from;
    std::vector<Step> steps;
  } cases[] = {
      {1, 500, {{501, "Your skill in Fishing has increased by 0.1%.  It is now 50.1%."}}},
      {1, 500, {{499, "Your skill in Fishing has decreased by 0.1%.  It is now 49.9%."}}},
      {1, 500, {{500, ""}}},
      {5, 500, {{501, ""}, {502, ""}, {503, ""}, {504, ""}, {505, "Your skill in Fishing has increased by 0.1%.  It is now 50.5%."}}},
      {5, 500, {{503, ""}, {501, ""}}},
      {1, 100, {{356, "Your skill in Fishing has increased by 25.6%.  It is now 35.6%."}}},
  };
  SetSkillNames(kNames);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "diff " << c.reportDiff << " from " << c.from);
    skill_values::ResetForTests();
    Config().skillReportDiff = c.reportDiff;
    ServerSkills().value[0] = static_cast<uint16_t>(c.from);
    for (const Step& s : c.steps) {
      messages.clear();
      ReportSkillChange(0, s.to);
      ServerSkills().value[0] = static_cast<uint16_t>(s.to);
      EXPECT_EQ(messages, s.message[0] ? std::vector<std::string>{s.message} : std::vector<std::string>{});
    }
  }
  messages.clear();
  ReportSkillChange(50, 900);
  ReportSkillChange(-1, 900);
  EXPECT_TRUE(messages.empty());
}

TEST_F(SkillsWindowTest, LockButtonsCycleAndSendTheState) {
  auto lockBytes = [](int skill, int state) { return Bytes{0x3A, 0, 6, 0, static_cast<uint8_t>(skill), static_cast<uint8_t>(state)}; };
  SetSkillNames(kNames);
  ServerSkills().lock[4] = 0;
  SkillStateButton button(4, 0, 0);
  for (int expected : {1, 2, 0, 1}) {
    button.HandleLButtonUp(1, 1);
    EXPECT_EQ(ServerSkills().lock[4], expected);
  }
  EXPECT_EQ(sent, (std::vector<Bytes>{lockBytes(4, 1), lockBytes(4, 2), lockBytes(4, 0), lockBytes(4, 1)}));
  sent.clear();
  // A state the table has no art for shows locked, and turns up.
  SkillStateButton odd(5, 7, 0);
  EXPECT_EQ(SkillStateButton::ArtOf(7), 2092);
  odd.HandleLButtonUp(1, 1);
  EXPECT_EQ(ServerSkills().lock[5], 0);
  // A type-1 window's button sends the state it shows.
  SkillStateButton listed(6, 2, 1);
  listed.HandleLButtonUp(1, 1);
  EXPECT_EQ(sent, (std::vector<Bytes>{lockBytes(5, 0), lockBytes(6, 2)}));
}

TEST_F(SkillsWindowTest, AUseButtonSendsTheSkillAndRemembersIt) {
  CSkillGump* w = Open();
  ClickArrow(w, 2);  // Trade: Fishing (usable), Gardening
  ASSERT_TRUE(w->rows.expanded[2]);
  // Fishing's row is row 3; its use button is at (list left + 8, row top + 1).
  h.Click(w->x + 28 + 8 + 2, w->y + 76 + 17 * 3 + 3);
  EXPECT_EQ(sent, (std::vector<Bytes>{{0x12, 0, 8, 0x24, '0', ' ', '0', 0}}));
  EXPECT_EQ(LastSkillUsed(), 0);
}

TEST_F(SkillsWindowTest, SkillListsOpenThePendingWindowOnceAndAListOfItsOwn) {
  SkillEntry entries[] = {{2, 555, 600, 1}, {5, 10, 10, 2}};
  SetSkillGumpPending(true);
  SkillListArrived(0, entries);
  CSkillGump* player = PlayerSkillGump();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(GetSkillGumpPending());
  SetSkillGumpPending(true);
  SkillListArrived(0, entries);
  EXPECT_EQ(PlayerSkillGump(), player);
  EXPECT_EQ(player->next, nullptr);  // raised, not made again
  // A list of kind 1 opens a window of its own showing that list's values.
  SkillListArrived(1, entries);
  CSkillGump* own = dynamic_cast<CSkillGump*>(CGumpManager::Head());
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own, player);
  EXPECT_EQ(own->typeOneWindow, 1);
  EXPECT_EQ(own->ShownValue(2), 555);
  EXPECT_EQ(own->ShownReal(5), 10);
  EXPECT_EQ(player->ShownValue(2), 0);
  delete player;
  EXPECT_EQ(PlayerSkillGump(), nullptr);
}

}  // namespace
