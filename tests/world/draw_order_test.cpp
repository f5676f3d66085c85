// Draw order with the real object classes: each cell's list and the 1977-cell walk for a table of
// land, statics, items and mobiles at heights and cells.
#include "tests/world/world_fixture.h"
#include <map>

#include "world/land_tiles.h"

namespace worldtest {
namespace {

// Places a table of objects out of order and checks that the draw lists sort them, then checks how
// wide and tall figures are listed. Place makes each row's object and records its name under its
// pointer, so that Cell and the full walk can turn lists of pointers into names. The second test
// needs no table: it sets the figures' screen box first, because Move lists a figure by that box.
struct Placed {
  const char* name;
  enum Kind { FlatLand, SlopedLand, Static, ItemObj, MobileObj } kind;
  int x, y, z;
  uint16_t graphic;
  int8_t corners[4];
};

class DrawOrderTest : public WorldTest {
 protected:
  void Place(const Placed& p) {
    CDrawItem* made = nullptr;
    // Kept across calls and raised before use, so items and mobiles share one run of numbers and
    // no two rows get the same one.
    static uint32_t serial = 0;
    switch (p.kind) {
      case Placed::FlatLand:
        made = NewFlatLandTile(3, LandCell{static_cast<int16_t>(p.x), static_cast<int16_t>(p.y),
                                           static_cast<int8_t>(p.z)});
        made->AddToDrawList();
        break;
      case Placed::SlopedLand:
        made = NewSlopedLandTile(3, LandCell{static_cast<int16_t>(p.x), static_cast<int16_t>(p.y),
                                             static_cast<int8_t>(p.z)},
                                 p.corners);
        made->AddToDrawList();
        break;
      case Placed::Static: {
        CObj* s = NewStaticObj(p.graphic);
        s->PlaceInWorld(p.x, p.y, p.z);
        made = s;
        break;
      }
      case Placed::ItemObj: made = Move(Item(++serial), p.graphic, p.x, p.y, p.z); break;
      case Placed::MobileObj: made = Move(Mob(++serial), p.graphic, p.x, p.y, p.z); break;
    }
    // A failure here returns from Place alone, before a null pointer can enter names_, so the
    // caller has to check for it.
    ASSERT_NE(made, nullptr) << p.name;
    names_[made] = p.name;
    made_.push_back(made);
  }
  // An item that Place did not record comes out as an empty name, so a stray entry fails the
  // comparison too.
  std::vector<std::string> Cell(int x, int y) {
    std::vector<std::string> out;
    for (CDrawItem* n = GetDrawCellHead(x, y); n; n = n->nextDraw) out.push_back(names_[n]);
    return out;
  }
  std::map<const CDrawItem*, std::string> names_;
  std::vector<CDrawItem*> made_;
};

TEST_F(DrawOrderTest, CellListsAndTheWalkRunBackToFront) {
  using P = Placed;
  // Land is placed after the rug, the east book and the south-west floor, which have equal keys,
  // and must still come out ahead of them. The wall stays behind the mobile placed before it.
  const std::vector<Placed> table = {
      {"mobile", P::MobileObj, 1000, 1000, 0, 400, {}},              // key 1
      {"book high", P::ItemObj, 1000, 1000, 5, tile::kBook, {}},     // key 6
      {"wall", P::Static, 1000, 1000, 0, tile::kWall, {}},           // key 1, after the mobile
      {"rug", P::Static, 1000, 1000, 0, tile::kSortLower, {}},       // key -1
      {"land", P::FlatLand, 1000, 1000, 0, 0, {}},                   // key -1, first of all
      {"book east", P::ItemObj, 1001, 1000, 0, tile::kBook, {}},     // key 1
      {"land east", P::FlatLand, 1001, 1000, 2, 0, {}},              // key 1, land before the book
      {"floor sw", P::Static, 999, 1001, 3, tile::kFlatTile, {}},    // key 3
      {"slope sw", P::SlopedLand, 999, 1001, 2, 0, {0, 4, 8, 4}},    // top 4: key 3
      {"crate far", P::Static, 1010, 1012, 0, tile::kCrate, {}},     // key 1
      {"mobile far", P::MobileObj, 1010, 1012, 40, 400, {}},         // key 41
  };
  for (const Placed& p : table) Place(p);
  if (HasFatalFailure()) return;

  EXPECT_EQ(Cell(1000, 1000), (std::vector<std::string>{"land", "rug", "mobile", "wall", "book high"}));
  EXPECT_EQ(Cell(1001, 1000), (std::vector<std::string>{"land east", "book east"}));
  EXPECT_EQ(Cell(999, 1001), (std::vector<std::string>{"slope sw", "floor sw"}));
  EXPECT_EQ(Cell(1010, 1012), (std::vector<std::string>{"crate far", "mobile far"}));

  std::vector<std::string> walk;
  ForEachDrawCell([&](int, int, CDrawItem* head) {
    for (CDrawItem* n = head; n; n = n->nextDraw) walk.push_back(names_[n]);
  });
  // Cells come by rising x + y: 2000 for the first two, then 2001 and 2022. Keys count only within
  // a cell, so the high book with key 6 still precedes the eastern land with key 1.
  EXPECT_EQ(walk, (std::vector<std::string>{"slope sw", "floor sw", "land", "rug", "mobile", "wall", "book high",
                                            "land east", "book east", "crate far", "mobile far"}));
  ExpectWorldConsistent("draw order");
}

TEST_F(DrawOrderTest, AWideFigureIsShiftedAlongItsRowAndTallOnesGetBandParts) {
  Figures().calcScreenRect = [](CContainerObj& f) { f.BoxByExtent({-22, -80, 80, 50}); };
  CDynamicObj* m = Move(Mob(1), 300, 1000, 1000);  // bodies below 400 get band parts
  ASSERT_NE(m, nullptr);
  auto* mob = static_cast<CMobile*>(m);
  // (80 + 22) / 44 = 2 cells to the right along the row.
  EXPECT_EQ(mob->cellShift, 2);
  // The shift adds to x and takes from y, so x + y stays 2000 and the figure keeps its screen row;
  // the masks give grid cell (42, 38).
  EXPECT_EQ(mob->listedCellX, (1000 + 2) & 63);
  EXPECT_EQ(mob->listedCellY, (1000 - 2) & 63);
  // The figure reaches 50 below its foot line: two bands of up to 44.
  int parts = 0;
  for (CBigMobComponent* p = mob->bigMobComponents; p; p = p->nextMobComp) {
    ++parts;
    EXPECT_EQ(p->myOwner, mob);
    EXPECT_EQ(p->inList, 1);
  }
  EXPECT_EQ(parts, 2);
  ExpectWorldConsistent("with band parts");
  m->Release();
  ExpectWorldConsistent("band parts released with the figure");

  // The tall box set above still applies, so only the body number keeps the parts away.
  CDynamicObj* big = Move(Mob(2), 400 + 10, 1000, 1000);  // body 410: no band parts
  EXPECT_EQ(static_cast<CMobile*>(big)->bigMobComponents, nullptr);
  Figures().calcScreenRect = [](CContainerObj& f) { f.BoxByExtent({-22, -60, 22, -1}); };
  CDynamicObj* corpse = Move(Item(3), 8198, 1001, 1000);  // ends above its foot line: none
  EXPECT_EQ(static_cast<CContainerObj*>(corpse)->bigMobComponents, nullptr);
}

}  // namespace
}  // namespace worldtest
