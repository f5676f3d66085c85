// The pick-one lists: the scroll-choice list filling a field, its rows under the pointer, its
// thumb, the server-list mode's selection and end, the panel, and the two drop-down list boxes,
// driven through the real mouse manager on the headless harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "gump/list_box_gump.h"
#include "gump/scroll_choice_gump.h"
#include "gump_harness.h"

namespace {

using gumptest::GumpTest;
using gumptest::Harness;

// The box font's rows: 10 pixels high (glyph height).
constexpr int kRowHeight = gumptest::kBuiltinGlyphHeight;

// Stands at the screen's origin, so a child's own position is also its screen position. It puts
// itself into the gump tree in its constructor, and keeps the notifying children in order, so a
// test can check who told it and in what sequence.
struct Owner : CGump {
  Owner() : CGump(0, 0, nullptr, nullptr, 1, 640, 480) { AddGump(nullptr); }
  void HandleChildNotify(CGump* child) override { notified.push_back(child); }
  std::vector<CGump*> notified;
};

class ChoiceListTest : public GumpTest {
 protected:
  // The base fixture has to run first, and the art is registered before a gump that uses it is
  // built. The field hangs under the owner, so a choice that fills it shows up in the owner's
  // notified list.
  void SetUp() override {
    GumpTest::SetUp();
    for (int id = 3500; id < 3509; ++id) Harness::SolidArt(id, 8, 8, 0x2108);
    for (int id = 250; id < 258; ++id) Harness::SolidArt(id, 16, 8, 0x4210);
    for (int id = 3000; id < 3009; ++id) Harness::SolidArt(id, 2, 2, 0x1084);
    owner = new Owner;
    field = new CInputControlGump(10, 10, owner, CInputControlGump::Size{100, 20}, 2, 40, 1, 902, false, false, false);
    field->AddGump(owner);
  }
  // A list at (100, 100) of 200 x 120 (a server list: 400 x 316) with the given names, ids 10, 11, ...
  CScrollChoiceGump* MakeList(const std::vector<std::string>& names, bool serverMode = false) {
    // A server list gets no field, so a choice in it can only be seen through its actions. An
    // ordinary list writes into the shared field.
    auto* list = serverMode ? new CScrollChoiceGump(owner, 3500, 100, 100, 400, 316, nullptr, true, false)
                            : new CScrollChoiceGump(owner, 3500, 100, 100, 200, 120, field, false, false);
    // Ids start at 10 so that an id cannot be mistaken for a row index: the third name sits in row
    // 2 and has id 12.
    for (std::size_t i = 0; i < names.size(); ++i) list->AddChoice(10 + static_cast<int>(i), names[i].c_str(), 0);
    list->Redraw();
    list->AddGump(owner);
    return list;
  }
  // The screen point of row r of a list at (100, 100).
  static int RowY(int r) { return 100 + 10 + r * kRowHeight + 2; }
  // Looks the pointer up in the registry without following it, so it may be asked about a gump
  // that has already been deleted.
  bool Alive(CGump* g) const { return PointerRegistry::Instance().Contains(g); }

  Owner* owner = nullptr;
  CInputControlGump* field = nullptr;
};

// With rows 10 pixels high, RowY(1) is 100 + 10 + 10 + 2 = 122, two pixels into the second row,
// which holds "Ferncliff" with id 11.
TEST_F(ChoiceListTest, APressOnARowFillsTheFieldOneTickLaterAndTheListCloses) {
  CScrollChoiceGump* list = MakeList({"Harrowgate", "Ferncliff", "Ashmoor"});
  h.Move(130, RowY(1));
  h.Tick();
  EXPECT_EQ(list->hoveredRow, 1);
  h.Press(130, RowY(1));
  EXPECT_TRUE(Alive(list)) << "nothing is chosen at the press";
  // The tick carries out the choice and deletes the list. From here on the list pointer may only
  // be passed to Alive, not dereferenced.
  h.Tick();
  EXPECT_FALSE(Alive(list));
  EXPECT_STREQ(field->Text(), "Ferncliff");
  EXPECT_EQ(field->editor.number, 11);
  ASSERT_EQ(owner->notified.size(), 1u);
  EXPECT_EQ(owner->notified[0], field);
  h.Release(130, RowY(1));
}

// Three rows end at 100 + 10 + 30 = 140, and the pointer is at 143: still inside the 120 pixel
// high list but on no row. A press there leaves the list open and the field empty.
TEST_F(ChoiceListTest, BelowTheLastRowNothingIsHoveredOrChosen) {
  CScrollChoiceGump* list = MakeList({"a", "b", "c"});
  h.Move(130, RowY(3) + 1);
  h.Tick();
  EXPECT_EQ(list->hoveredRow, -1);
  h.Press(130, RowY(3) + 1);
  h.Tick();
  h.Release(130, RowY(3) + 1);
  EXPECT_TRUE(Alive(list));
  EXPECT_STREQ(field->Text(), "");
  EXPECT_TRUE(owner->notified.empty());
}

// The return value is the only sign of a full list. That ids[99] is still 99 shows the refused
// call did not overwrite the last slot.
TEST_F(ChoiceListTest, TheHundredFirstChoiceIsRefused) {
  auto* list = new CScrollChoiceGump(owner, 3500, 100, 100, 200, 120, field, false, false);
  list->AddGump(owner);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(list->AddChoice(i, "x", 0));
  EXPECT_FALSE(list->AddChoice(100, "one too many", 0));
  EXPECT_EQ(list->count, 100);
  EXPECT_EQ(list->ids[99], 99);
}

// The top row is the thumb's share of the row count: 50 of 100 over 30 rows gives 15. 500 of 100
// would give 150 and is held at 29, the last index.
TEST_F(ChoiceListTest, TheThumbMovesTheTopRowAndARangeOfZeroShowsTheTop) {
  std::vector<std::string> names(30, "row");
  CScrollChoiceGump* list = MakeList(names);
  list->HandleScroll(50, 100, list->thumb);
  EXPECT_EQ(list->topIndex, 15);
  list->HandleScroll(500, 100, list->thumb);
  EXPECT_EQ(list->topIndex, 29) << "at most the last row";
  // A range of zero leaves no share to work out, so the list goes to row 0 whatever the position
  // is.
  list->HandleScroll(7, 0, list->thumb);
  EXPECT_EQ(list->topIndex, 0);
  list->ScrollRows(-1);
  EXPECT_EQ(list->topIndex, 0);
  list->ScrollRows(3);
  EXPECT_EQ(list->topIndex, 3);
}

// The end action receives true when the list went away without a choice. The ends are collected in
// a vector, so a list that reported twice, or not at all, would fail the comparison too.
TEST_F(ChoiceListTest, AServerListChoosesThroughItsActionsAndTellsHowItEnded) {
  struct Seen {
    int id = -1;
    std::string name;
    std::vector<bool> ends;
  } seen;
  for (bool choose : {true, false}) {
    SCOPED_TRACE(choose ? "a row chosen" : "closed without a choice");
    // The actions hold seen by reference and both passes share it, so it is cleared before the
    // next list is built.
    seen = Seen{};
    CScrollChoiceGump* list = MakeList({"Alpha", "Beta"}, true);
    list->closeOnRightClick = 0;
    list->SetServerListActions({[&](int id, const char* name) {
                                  seen.id = id;
                                  seen.name = name;
                                },
                                nullptr, [&](bool without) { seen.ends.push_back(without); }});
    if (choose) {
      h.Press(180, RowY(1));
      h.Tick();
      h.Release(180, RowY(1));
      EXPECT_EQ(seen.id, 11);
      EXPECT_EQ(seen.name, "Beta");
    }
    h.RPress(180, RowY(0));
    h.RRelease(180, RowY(0));
    EXPECT_TRUE(Alive(list)) << "the server list does not close on a right click";
    // Neither the choice nor the right click closes this list, so the test deletes it, and that is
    // when the end action runs.
    delete list;
    EXPECT_EQ(seen.ends, std::vector<bool>{!choose});
  }
}

// Panel rows begin at the top edge, without the 10 pixel margin of the scroll list: y = 100 + 10 +
// 2 = 112 falls in the second row, "Mage".
TEST_F(ChoiceListTest, APanelFillsTheFieldAndStaysOpen) {
  auto* panel = new CPanelChoiceGump(100, 100, 200, 100, owner, field, 0, false);
  panel->AddChoice(7, "Warrior", 0);
  panel->AddChoice(8, "Mage", 0);
  panel->Redraw();
  panel->AddGump(owner);
  h.Press(110, 100 + kRowHeight + 2);
  h.Tick();
  h.Release(110, 100 + kRowHeight + 2);
  EXPECT_TRUE(Alive(panel));
  EXPECT_STREQ(field->Text(), "Mage");
  ASSERT_GE(owner->notified.size(), 3u) << "the press, then the field, then the panel";
  EXPECT_EQ(owner->notified[0], panel);
  EXPECT_EQ(owner->notified[1], field);
  EXPECT_EQ(owner->notified[2], panel);
}

class ListBoxTest : public GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    // The first and last pieces are 6 pixels high and the ones between 14. The row positions in
    // the tests below are worked out from these heights.
    for (int id = 1000; id < 1005; ++id) Harness::SolidArt(id, 120, id == 1000 || id == 1004 ? 6 : 14, 0x2108);
    for (int id = 3000; id < 3009; ++id) Harness::SolidArt(id, 2, 2, 0x1084);
    owner = new Owner;
    field = new CInputControlGump(10, 10, owner, CInputControlGump::Size{100, 20}, 2, 40, 1, 902, false, true, false);
    field->AddGump(owner);
  }
  // Opens a list without a mouse press. The capture is therefore set by hand, after the list has
  // joined the tree, so that the next mouse event goes to it wherever the pointer is.
  template <typename List>
  List* Open(List* list) {
    list->attachedInput = field;
    list->AddItem(1, "Short");
    list->AddItem(2, "Long hair");
    list->AddItem(3, "Bald");
    list->Redraw(-1);
    list->visible = 1;
    list->AddGump(owner);
    MouseManager::SetCapture(list);
    return list;
  }
  bool Alive(CGump* g) const { return PointerRegistry::Instance().Contains(g); }
  Owner* owner = nullptr;
  CInputControlGump* field = nullptr;
};

// A refused item must leave the count, the last id and the height as they were, so the height is
// noted while the list is exactly full.
TEST_F(ListBoxTest, TheHundredFirstItemIsIgnored) {
  auto* list = new CListBoxControlGump(50, 50, 1000, 1, 902, 0);
  list->AddGump(owner);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(list->AddItem(i, "entry"));
  const int heightAtHundred = list->height;
  EXPECT_FALSE(list->AddItem(100, "ignored"));
  EXPECT_EQ(list->count, 100);
  EXPECT_EQ(list->ids[99], 99);
  EXPECT_EQ(list->height, heightAtHundred);
}

TEST_F(ListBoxTest, AReleaseOverARowFillsTheFieldAndWithoutOneLeavesIt) {
  for (bool overRow : {true, false}) {
    SCOPED_TRACE(overRow ? "over the second row" : "outside the rows");
    field->editor.number = 0;
    field->SetText("");
    owner->notified.clear();
    auto* list = Open(new CListBoxControlGump(200, 100, 1000, 1, 902, 0));
    // The top piece takes 6 pixels and the first row 14, so 123 lies three pixels into the second
    // row. 102 is still within the top piece, where there is no row to choose.
    const int y = overRow ? 100 + 6 + 14 + 3 : 100 + 2;
    h.Move(210, y);
    h.Tick();
    h.Release(210, y);
    EXPECT_FALSE(Alive(list)) << "the list closes either way";
    EXPECT_STREQ(field->Text(), overRow ? "Long hair" : "");
    EXPECT_EQ(field->editor.number, overRow ? 2 : 0);
    EXPECT_EQ(owner->notified.size(), overRow ? 1u : 0u);
  }
}

// This list chooses at the press, not at the release. Entry 2 is already in the field, so pressing
// it closes the list with no notification, while entry 3 changes the number and gives one.
TEST_F(ListBoxTest, AFramedListPressedOnTheShownEntryTellsNoOne) {
  for (int shown : {2, 3}) {
    SCOPED_TRACE(shown);
    field->editor.number = 2;
    field->SetText("Long hair");
    owner->notified.clear();
    auto* list = Open(new CFramedListBoxGump(200, 100, 3000, 120, 60, 1, 902, 0));
    // The rows start at the top edge here: entry 2 is pressed at 100 + 14 + 3 = 117 and entry 3 at
    // 131.
    const int y = 100 + 14 * (shown - 1) + 3;
    h.Move(210, y);
    h.Tick();
    h.Press(210, y);
    EXPECT_FALSE(Alive(list));
    EXPECT_EQ(owner->notified.size(), shown == 2 ? 0u : 1u);
    EXPECT_EQ(field->editor.number, shown);
  }
}

}  // namespace
