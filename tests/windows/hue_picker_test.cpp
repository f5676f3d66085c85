// The hue pickers: the swatch grid's hue of a point at each shade, the shade moving the hue and not
// the marked cell, the dye picker's one reply however it closes, the options picker's result or -1,
// and the cell tables of the grid control by kind.
#include <gtest/gtest.h>

#include <vector>

#include "gump/gump_manager.h"
#include "gump/thumb_gump.h"
#include "tests/gump/gump_harness.h"
#include "windows/hue_gump.h"
#include "world/world_actions.h"

namespace {

using Bytes = std::vector<uint8_t>;

class HuePickerTest : public gumptest::GumpTest {
 protected:
  // The background is 260 x 170, so the points used below, up to (250, 150), all fall on the
  // picker.
  void SetUp() override {
    GumpTest::SetUp();
    hue_gump::ResetForTests();
    gumptest::Harness::SolidArt(CHueGump::kBackgroundArt, 260, 170, 0x2108);
    gumptest::Harness::SolidArt(2117, 8, 12, 0x7C00);
    for (int id = 2311; id <= 2313; ++id) gumptest::Harness::SolidArt(id, 30, 20, 0x03E0);
    gumptest::Harness::SolidArt(2300, 20, 20, 0x4210);
    // Packets go into sent instead of to a connection.
    WorldActions().sendPacket = [this](const std::vector<uint8_t>& p) { sent.push_back(p); };
  }
  // The hook captures this fixture and has to be cleared before the fixture goes. The windows are
  // reset first, because a dye picker that is deleted still answers through the hook.
  void TearDown() override {
    CGumpManager::ResetForTests();
    WorldActions().sendPacket = nullptr;
    GumpTest::TearDown();
  }
  // Null when the front window is no hue picker. The word is the part of the request that the
  // reply must repeat.
  CHueGump* DyePicker(uint32_t serial = 0x40000ABC, uint16_t word = 0x0FAB) {
    OpenDyePicker(serial, word, 0x0FAB);
    return dynamic_cast<CHueGump*>(CGumpManager::Head());
  }
  // Nine bytes, the numbers big-endian: the id, the item's serial, the word and the hue.
  static Bytes DyeReply(uint32_t serial, uint16_t word, uint16_t hue) {
    return {0x95,
            uint8_t(serial >> 24),
            uint8_t(serial >> 16),
            uint8_t(serial >> 8),
            uint8_t(serial),
            uint8_t(word >> 8),
            uint8_t(word),
            uint8_t(hue >> 8),
            uint8_t(hue)};
  }
  // In sending order; the tests clear it between their steps.
  std::vector<Bytes> sent;
};

// The grid starts at (34, 34) with 20 columns and 10 rows of 8-pixel cells, and hue = 2 + 5 x
// column + 100 x row + shade. For (100, 80) at shade 2 that is column 8, row 5: 2 + 40 + 500 + 2 =
// 544. The grid ends before x 194 and y 114, and points outside give -1.
TEST_F(HuePickerTest, SwatchPointsGiveTheirHueAtEachShade) {
  struct Case {
    int shade, x, y, hue;
  } cases[] = {
      {0, 34, 34, 2},     {4, 193, 113, 1001}, {0, 193, 113, 997}, {1, 41, 41, 3},   {1, 42, 34, 8},
      {0, 34, 42, 102},   {2, 100, 80, 544},   {0, 33, 34, -1},    {0, 34, 33, -1},  {0, 194, 50, -1},
      {0, 100, 114, -1},
  };
  CHueGump* picker = DyePicker();
  ASSERT_NE(picker, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " shade " << c.shade);
    // Set directly, so that the point alone is tested and no scrolling is involved.
    picker->shade = static_cast<uint16_t>(c.shade);
    EXPECT_EQ(picker->HueAt(c.x, c.y), c.hue);
  }
}

TEST_F(HuePickerTest, APressChoosesAndTheShadeMovesTheHueButNotTheCell) {
  CHueGump* picker = DyePicker();
  const int px = picker->x, py = picker->y;
  h.Click(px + 34, py + 34);
  EXPECT_EQ(picker->hue, 3);  // the dye picker starts at shade 1
  CThumbGump* thumb = picker->thumb;
  // The thumb's whole travel: position 0 means shade 0 and the full range shade 4.
  const int range = thumb->maxX - thumb->minX;
  picker->HandleScroll(0, range, thumb);
  EXPECT_EQ(picker->hue, 2);
  // The pixel at (37, 37), inside the first cell, which was chosen above. It must look the same
  // after the shade changes, as the mark stays on its cell.
  const uint16_t marker = picker->FrameAt(0)->pixels[(34 + 3) * picker->FrameAt(0)->width + 34 + 3];
  picker->HandleScroll(range, range, thumb);
  EXPECT_EQ(picker->shade, 4);
  // The first cell's hue 2 plus shade 4.
  EXPECT_EQ(picker->hue, 6);
  EXPECT_EQ(picker->FrameAt(0)->pixels[(34 + 3) * picker->FrameAt(0)->width + 34 + 3], marker);
  // The arrows step one shade, never past the ends.
  OnHueShadeRight(picker);
  EXPECT_EQ(picker->hue, 6);
  OnHueShadeLeft(picker);
  // The step to the right at shade 4 did nothing, so one step back lands on shade 3: 2 + 3.
  EXPECT_EQ(picker->hue, 5);
  EXPECT_EQ(picker->shade, 3);
}

// Where the press falls decides what the drag does: (50, 50) is in the grid and (10, 10) is on the
// border around it.
TEST_F(HuePickerTest, ADragFromTheGridKeepsTheLastHueAndOneFromOutsideMovesTheWindow) {
  CHueGump* picker = DyePicker();
  const int px = picker->x, py = picker->y;
  h.Press(px + 50, py + 50);
  const uint16_t chosen = picker->hue;
  h.Move(px + 250, py + 150);
  h.Tick();
  h.Release(px + 250, py + 150);
  EXPECT_EQ(picker->hue, chosen);
  // A press in the grid must not drag the window along.
  EXPECT_EQ(picker->x, px);
  h.Press(px + 10, py + 10);
  h.Move(px + 30, py + 25);
  h.Tick();
  h.Release(px + 30, py + 25);
  EXPECT_EQ(picker->x, px + 20);
  EXPECT_EQ(picker->y, py + 15);
}

// Each way of closing has to give one reply: deletion, the close-all command and the OK button.
TEST_F(HuePickerTest, TheDyePickerAnswersOnceHoweverItCloses) {
  // Closed at once: hue 3 and the reply word of the request.
  delete DyePicker(0x40000001, 0x1234);
  // Nothing was chosen, so the starting hue goes out: the first cell at shade 1.
  EXPECT_EQ(sent, std::vector<Bytes>{DyeReply(0x40000001, 0x1234, 3)});
  sent.clear();

  // The right button does not close it; the close-all command does, answering once.
  CHueGump* picker = DyePicker(0x40000002, 0x0FAB);
  h.RPress(picker->x + 5, picker->y + 5);
  h.RRelease(picker->x + 5, picker->y + 5);
  EXPECT_EQ(CGumpManager::Head(), picker);
  EXPECT_TRUE(sent.empty());
  // A second request for the same item opens no second picker.
  OpenDyePicker(0x40000002, 0x0FAB, 0x0FAB);
  EXPECT_EQ(CGumpManager::Head(), picker);
  // No other window is open, so the refused request left nothing behind.
  EXPECT_EQ(picker->next, nullptr);
  h.Click(picker->x + 193, picker->y + 113);
  CGumpManager::CloseDisposableGumps();
  // The last cell, 997 at shade 0, plus the starting shade 1.
  EXPECT_EQ(sent, std::vector<Bytes>{DyeReply(0x40000002, 0x0FAB, 998)});
  EXPECT_EQ(CGumpManager::Head(), nullptr);
  sent.clear();

  // OK.
  picker = DyePicker(0x40000003, 7);
  h.Click(picker->x + 208 + 5, picker->y + 138 + 5);
  EXPECT_EQ(sent, std::vector<Bytes>{DyeReply(0x40000003, 7, 3)});
  EXPECT_EQ(CGumpManager::Head(), nullptr);
}

// The starting shade comes from the given hue: (3 - 2) % 5 = 1 and (1000 - 2) % 5 = 3. Unlike the
// dye picker, this one closes on a right click, and it reports to its callback instead of sending
// a packet.
TEST_F(HuePickerTest, TheOptionsPickerGivesTheHueOrMinusOneWhenCancelled) {
  std::vector<int> results;
  auto* picker = new CHueGump(100, 100, 2300, nullptr, "", 3, [&](int hue) { results.push_back(hue); });
  picker->AddGump(nullptr);
  EXPECT_EQ(picker->shade, 1);
  h.RPress(105, 105);
  h.RRelease(105, 105);
  EXPECT_EQ(CGumpManager::Head(), nullptr);
  picker = new CHueGump(100, 100, 2300, nullptr, "", 1000, [&](int hue) { results.push_back(hue); });
  picker->AddGump(nullptr);
  EXPECT_EQ(picker->shade, 3);
  h.Click(100 + 208 + 5, 100 + 138 + 5);
  // OK without a choice gives back the hue the picker was opened with.
  EXPECT_EQ(results, (std::vector<int>{-1, 1000}));
  EXPECT_TRUE(sent.empty());
}

// Kinds 0 to 2 count down the 8 rows first, so kind 0 at row 7, column 6 is 1001 + 7 + 6 x 8 =
// 1056, and it stops at 1057 for the rest of the last column. Kinds 3 to 5 step by 5 along a row:
// 201 + 19 x 5 = 296. Kinds outside the range, 7 and -1, read as kind 0, and a row past the 50th
// gives 0.
TEST_F(HuePickerTest, GridControlCellsByKind) {
  struct Case {
    int kind, row, column, entry;
  } cases[] = {
      {0, 0, 0, 1001},  {0, 7, 6, 1056}, {0, 0, 7, 1057}, {0, 5, 7, 1057}, {7, 3, 7, 1057}, {-1, 1, 0, 1002},
      {1, 0, 0, 1101},  {2, 7, 5, 1148}, {3, 0, 0, 201},  {3, 0, 19, 296}, {3, 1, 0, 401},  {3, 2, 19, 896},
      {4, 3, 0, 102},   {4, 3, 19, 197}, {5, 4, 0, 202},  {5, 49, 0, 413}, {5, 49, 19, 508}, {3, 50, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " cell " << c.row << "," << c.column);
    CHueControlGump control(0, 0, 120, 100, c.kind, nullptr, 0, false);
    EXPECT_EQ(control.CellEntry(c.row, c.column), c.entry);
    // Before any mouse move the value is that of the first cell.
    EXPECT_EQ(control.Value(), control.CellEntry(0, 0));
  }
}

// Records the control's value at each notification, in order. The cast is unchecked, so nothing
// but hue controls may notify it.
class Owner : public CGump {
 public:
  Owner() : CGump(0, 0, nullptr, nullptr, 1, 400, 300) {}
  void HandleChildNotify(CGump* child) override { values.push_back(static_cast<CHueControlGump*>(child)->Value()); }
  std::vector<int> values;
};

TEST_F(HuePickerTest, GridControlFollowsTheMouseAndHidesOnAPress) {
  auto* owner = new Owner;
  owner->AddGump(nullptr);
  // 8 x 8 skin cells of 10 x 10 in an 85 x 83 control: the grid starts at (2, 1).
  auto* control = new CHueControlGump(10, 20, 85, 83, 0, owner, 0, false);
  control->AddGump(owner);
  // Half of what the grid leaves over, rounded down: (85 - 80) / 2 = 2 and (83 - 80) / 2 = 1.
  EXPECT_EQ(control->leftOffset, 2);
  EXPECT_EQ(control->topOffset, 1);
  // Coordinates are relative to the control. This is column 2, row 3; the two moves after it lie
  // outside and are held to the first and the last cell.
  control->HandleMouseMove(2 + 25, 1 + 35);
  control->HandleMouseMove(-5, -5);
  control->HandleMouseMove(500, 500);
  control->HandleLButtonDown(2 + 5, 1 + 75);
  EXPECT_EQ(owner->values, (std::vector<int>{1001 + 3 + 16, 1001, 1057, 1001 + 7}));
  // The press reports its cell first and then hides the control, which no longer takes the mouse.
  EXPECT_EQ(control->visible, 0);
  EXPECT_EQ(control->HitTest(10, 10), 0);
  delete owner;
}

// Ten pixels for 20 columns and 50 rows would round down to a cell size of 0, so the size is held
// at 1 and part of the grid lies outside the control. A point past the end still gives the last
// cell, row 49 and column 19.
TEST_F(HuePickerTest, AGridControlSmallerThanItsGridHasCellsOfOnePixel) {
  CHueControlGump control(0, 0, 10, 10, 3, nullptr, 0, false);
  EXPECT_EQ(control.cellWidth, 1);
  EXPECT_EQ(control.cellHeight, 1);
  control.HandleMouseMove(9, 9);
  EXPECT_EQ(control.Value(), control.CellEntry(9, 9));
  control.HandleMouseMove(30, 60);
  EXPECT_EQ(control.Value(), control.CellEntry(49, 19));
}

}  // namespace
