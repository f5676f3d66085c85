// The draw grid: the fixed traversal list, the order inside a cell, removal of moved items,
// recentring and purging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/ks_report.h"
#include "world/draw_grid.h"
#include "world/draw_item.h"
#include "world/map_manager.h"

namespace {

// A drawn item with a chosen kind and sort key; counts its releases.
class FakeItem : public CDrawItem {
 public:
  // The key delta lets the sort key differ from z: land at z 1 with delta -1 sorts at 0, level
  // with a static at z 0. The land and dynamic flags are answered as given.
  FakeItem(const char* name, bool land, bool dynamic, int zz, int keyDelta = 0)
      : name_(name), land_(land), dynamic_(dynamic), keyDelta_(keyDelta) {
    z = static_cast<int16_t>(zz);
  }
  int IsLandTile() const override { return land_; }
  int IsDynamic() const override { return dynamic_; }
  // The item deletes itself, so a pointer to it is dead once the grid has released it. The count
  // is static because it must outlive the item; SetUp sets it back to 0.
  void Release() override {
    ++released;
    delete this;
  }
  const std::string& Name() const { return name_; }
  static int released;

 protected:
  int32_t SortKey() const override { return z + keyDelta_; }

 private:
  std::string name_;
  bool land_;
  bool dynamic_;
  int keyDelta_;
};
int FakeItem::released = 0;

// Follows nextDraw from the head, so the names come out in drawing order, back to front. The cast
// holds because these tests put nothing but FakeItem into the grid.
std::vector<std::string> CellNames(int x, int y) {
  std::vector<std::string> out;
  for (CDrawItem* n = GetDrawCellHead(x, y); n; n = n->nextDraw) out.push_back(static_cast<FakeItem*>(n)->Name());
  return out;
}

class DrawGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KSReport::start();
    // Keeps only warnings and errors, so tests can count them without ordinary log lines. The sink
    // captures this fixture and must be removed in TearDown before the fixture is gone.
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& t) {
      if (level == ReportLevel::Warning || level == ReportLevel::Error) lines_.push_back(t);
    });
    MapManager::ResetForTests();
    draw_grid::ResetForTests();
    InstallProgramWiring();
    FakeItem::released = 0;
  }
  void TearDown() override {
    // Some of these items were already released by a purge, and their pointers dangle. The
    // registry is asked by address alone, so only items still alive are deleted, and an address
    // listed twice is deleted once.
    for (FakeItem* i : owned_)
      if (PointerRegistry::Instance().Contains(i)) delete i;
    draw_grid::ResetForTests();
    KSReport::SetSinkForTests(nullptr);
  }
  // The position has to be set before AddToDrawList, which files the item under the cell of its
  // current locX and locY.
  FakeItem* Add(const char* name, bool land, bool dynamic, int x, int y, int z, int keyDelta = 0) {
    auto* i = new FakeItem(name, land, dynamic, z, keyDelta);
    i->locX = static_cast<int16_t>(x);
    i->locY = static_cast<int16_t>(y);
    i->AddToDrawList();
    owned_.push_back(i);
    return i;
  }
  std::vector<FakeItem*> owned_;
  std::vector<std::string> lines_;
};

TEST_F(DrawGridTest, TraversalListRunsBackToFrontOverTheViewDiamond) {
  const DrawMapThingie& m = DrawMap();
  ASSERT_EQ(m.orderCount, kDrawOrderCells);
  // An entry packs dx into the low 6 bits and dy above them: the first is 30 * 64 + 1 = 1921, the
  // last 34 * 64 + 63 = 2239.
  EXPECT_EQ(m.order[0] & 63, 1);
  EXPECT_EQ(m.order[0] >> 6, 30);
  EXPECT_EQ(m.order[m.orderCount - 1] & 63, 63);
  EXPECT_EQ(m.order[m.orderCount - 1] >> 6, 34);
  for (int i = 1; i < m.orderCount; ++i) {
    int pdx = m.order[i - 1] & 63, pdy = m.order[i - 1] >> 6;
    int dx = m.order[i] & 63, dy = m.order[i] >> 6;
    // Diagonals never go back; along one diagonal the cells go left to right (dx ascending).
    ASSERT_LE(pdx + pdy, dx + dy) << i;
    if (pdx + pdy == dx + dy) {
      ASSERT_LT(pdx, dx) << i;
    }
    // Bounds the diamond's width across the diagonals. Both end cells touch the limit: 30 - 1 = 29
    // and 63 - 34 = 29.
    ASSERT_LE(std::abs(dx - dy), 29);
  }
}

TEST_F(DrawGridTest, WalkVisitsTheCellsAroundTheAnchorInTraversalOrder) {
  // The anchor lies 32 cells before the centre on each axis, at (968, 1968), and the offsets of
  // the traversal list are added to it. The player's own cell therefore has offset (32, 32).
  MapManager::SetCenter(1000, 2000, 0, 0);
  FakeItem* atPlayer = Add("player cell", false, true, 1000, 2000, 0);
  FakeItem* front = Add("front", false, true, 1033, 2033, 0);
  std::vector<std::pair<int, int>> visited;
  std::vector<CDrawItem*> heads;
  ForEachDrawCell([&](int x, int y, CDrawItem* head) {
    visited.emplace_back(x, y);
    if (head) heads.push_back(head);
  });
  ASSERT_EQ(visited.size(), static_cast<size_t>(kDrawOrderCells));
  EXPECT_EQ(visited.front(), std::make_pair(968 + 1, 1968 + 30));
  EXPECT_EQ(visited.back(), std::make_pair(968 + 63, 1968 + 34));
  ASSERT_EQ(heads.size(), 1u);  // (1033, 2033) lies outside the view diamond
  EXPECT_EQ(heads[0], atPlayer);
  (void)front;

  std::vector<std::pair<int, int>> reversed;
  ForEachDrawCellReverse([&](int x, int y, CDrawItem*) { reversed.emplace_back(x, y); });
  ASSERT_EQ(reversed.size(), visited.size());
  EXPECT_EQ(reversed.front(), visited.back());
  EXPECT_EQ(reversed.back(), visited.front());
}

struct CellCase {
  const char* label;
  std::vector<std::tuple<const char*, bool, int, int>> inserts;  // name, land, z, key delta
  std::vector<std::string> expected;
};

TEST_F(DrawGridTest, CellListsKeepBackToFrontOrderWithLandFirstAtEqualKeys) {
  // Keys are z plus delta, and lists ascend by key. At equal keys land goes before other items,
  // and the others keep their order of insertion.
  const std::vector<CellCase> cases = {
      {"land first whichever came first",
       {{"static", false, 0, 0}, {"land", true, 1, -1}},
       {"land", "static"}},
      {"land first when inserted first",
       {{"land", true, 1, -1}, {"static", false, 0, 0}},
       {"land", "static"}},
      {"equal statics keep insertion order",
       {{"a", false, 5, 0}, {"b", false, 5, 0}, {"c", false, 5, 0}},
       {"a", "b", "c"}},
      {"flat land at 0 (key -1) before a static at 0",
       {{"static", false, 0, 0}, {"land", true, 0, -1}},
       {"land", "static"}},
      {"a sort-lower static at key -1 goes after the land of key -1",
       {{"land", true, 0, -1}, {"low static", false, 0, -1}},
       {"land", "low static"}},
      {"ascending keys whatever the insertion order",
       {{"high", false, 20, 0}, {"low", false, -5, 0}, {"mid", false, 7, 0}},
       {"low", "mid", "high"}},
  };
  int x = 0;
  for (const CellCase& c : cases) {
    // Gives each case an empty cell of its own in row 5, so nothing has to be cleared between
    // cases.
    x += 2;
    for (auto& [name, land, zz, delta] : c.inserts) Add(name, land, false, x, 5, zz, delta);
    EXPECT_EQ(CellNames(x, 5), c.expected) << c.label;
    ASSERT_NE(GetTopDrawItem(x, 5), nullptr);
    EXPECT_EQ(static_cast<FakeItem*>(GetTopDrawItem(x, 5))->Name(), c.expected.back()) << c.label;
  }
}

TEST_F(DrawGridTest, RemovingAnItemThatMovedWhileListedWarnsAndStillUnlinksIt) {
  FakeItem* a = Add("a", false, true, 10, 10, 0);
  FakeItem* b = Add("b", false, true, 10, 10, 3);
  // Item a is the head of its cell, with key 0 against 3 for b. Removal looks at the head of (11,
  // 10), does not find a there and warns.
  a->locX = 11;  // moved while listed at the head of (10, 10)
  lines_.clear();
  a->RemoveFromDrawList();
  ASSERT_EQ(lines_.size(), 1u);
  // rfind with position 0 tests the start of the text only, so the message may go on after this
  // part.
  EXPECT_EQ(lines_[0].rfind("CDrawItem::RemoveFromDrawList(): code would have asserted because "
                            "'DrawMapThingie::table[locY][locX] == this' evaluates to 0.",
                            0),
            0u);
  // The old cell must pass its head on to b although a no longer carries that cell's position;
  // otherwise the list would still lead to the removed item.
  EXPECT_EQ(GetDrawCellHead(10, 10), b);
  EXPECT_EQ(b->prevDraw, nullptr);
  EXPECT_EQ(a->inList, 0);
  EXPECT_EQ(GetDrawCellHead(11, 10), nullptr);
}

TEST_F(DrawGridTest, RecentringPurgesTheColumnsAndRowsThatLeaveTheWindow) {
  // The window is 64 cells wide and starts 32 before the centre, so it covers columns 68 to 131,
  // which is the range filled below.
  MapManager::SetCenter(100, 100, 0, 0);
  // One dynamic item and one static in every column of row 100.
  for (int x = 68; x < 132; ++x) {
    Add("item", false, true, x, 100, 0);
    Add("static", false, false, x, 100, 1);
  }
  MapManager::SetCenter(101, 100, 0, 0);  // one cell east: the column of x 68 leaves
  EXPECT_EQ(FakeItem::released, 1);
  EXPECT_EQ(CellNames(68, 100), std::vector<std::string>{"static"});
  EXPECT_EQ(CellNames(69, 100), (std::vector<std::string>{"item", "static"}));

  MapManager::SetCenter(101, 101, 0, 0);  // one row south: row 69 & 63 holds nothing here
  EXPECT_EQ(FakeItem::released, 1);

  MapManager::SetCenter(101 + 64, 101, 0, 0);  // 64 cells: everything dynamic goes
  // The count is a running total: one item left with column 68 and the other 63 go now. Statics
  // are not released and stay in their cells.
  EXPECT_EQ(FakeItem::released, 64);
  EXPECT_EQ(CellNames(69, 100), std::vector<std::string>{"static"});
}

TEST_F(DrawGridTest, PurgeReleasesDynamicItemsAndLandButKeepsStatics) {
  // After the purge this pointer serves only as an address for the registry check and must not be
  // dereferenced.
  FakeItem* land = Add("land", true, false, 3, 3, 0, -1);
  Add("static", false, false, 3, 3, 0);
  Add("item", false, true, 3, 3, 2);
  PurgeDrawCell(3, 3);
  EXPECT_EQ(FakeItem::released, 2);
  EXPECT_EQ(CellNames(3, 3), std::vector<std::string>{"static"});
  EXPECT_FALSE(PointerRegistry::Instance().Contains(land));
}

TEST_F(DrawGridTest, DirtyingReportsTheBoxLessTheViewScrollForListedItemsOnly) {
  // The hook lambdas capture nothing, so the vector they write to has to be static. It is emptied
  // first, as it would keep its content if the test is repeated in one process.
  static std::vector<ScreenRect> dirty;
  dirty.clear();
  DrawHooks().dirtyRect = [](const ScreenRect& r) { dirty.push_back(r); };
  DrawHooks().viewX = [] { return int32_t{100}; };
  DrawHooks().viewY = [] { return int32_t{50}; };
  FakeItem* a = Add("a", false, true, 2, 1, 0);
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0].left, a->box.left - 100);
  EXPECT_EQ(dirty[0].top, a->box.top - 50);
  // Leaving the list dirties the box once more, so the place where the item was drawn gets
  // repainted.
  a->RemoveFromDrawList();
  EXPECT_EQ(dirty.size(), 2u);
  DirtyDrawItem(a);  // unlisted
  DirtyDrawItem(nullptr);
  // This address belongs to no item, so it must be turned away before any field is read through
  // it.
  DirtyDrawItem(reinterpret_cast<CDrawItem*>(uintptr_t{0xFEEEFEEE}));
  EXPECT_EQ(dirty.size(), 2u);
}

TEST(RectsOverlapTest, EdgesAreExclusive) {
  ScreenRect a{0, 0, 10, 10};
  // Right and bottom edges lie outside a rectangle: a box starting at 9 shares the last pixel with
  // one ending at 10, while a box starting at 10 only touches it.
  EXPECT_EQ(RectsOverlap(a, ScreenRect{9, 9, 20, 20}), 1);
  EXPECT_EQ(RectsOverlap(a, ScreenRect{10, 0, 20, 10}), 0);
  EXPECT_EQ(RectsOverlap(a, ScreenRect{0, 10, 10, 20}), 0);
  EXPECT_EQ(RectsOverlap(a, ScreenRect{-5, -5, 1, 1}), 1);
}

}  // namespace
