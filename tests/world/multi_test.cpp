// Multis and the placement preview on the sample multis (0: a small house, 1: a boat): the item's
// own record, the components built once and moved with the item, a change of multi id, the
// placement height, and the ghosts that come and go within one redraw leaving everything as it was.
#include "scene/world_redraw.h"
#include "tests/world/map_fixture.h"
#include "tools/sampledata/lib/placeholder_writer.h"
#include "world/dynamic_obj.h"
#include "world/multi_manager.h"
#include "world/placement_preview.h"

namespace worldtest {
namespace {

// Follows multis from their records to the components in the world, and the preview from its list
// to the ghosts drawn for one redraw. An item whose graphic has 0x4000 set takes its look from the
// first record and builds components from the later ones with flags 1. Those components then
// depend on the item: a move carries them along and another id replaces them. The preview instead
// keeps every record in its list, and its ghosts must be removed after each placement for the draw
// lists to return to their former order.
constexpr uint16_t kPlain = 0;

// Counts the components a multi should have. It starts at 1 because record 0 is the item itself,
// and adds each comparison as 0 or 1.
int ComponentRecords(int multiId) {
  std::vector<MultiComponentRecord> r;
  EXPECT_TRUE(ReadMultiRecords(multiId, r));
  int n = 0;
  for (std::size_t i = 1; i < r.size(); ++i) n += r[i].flags == 1;
  return n;
}

// Gives the components in list order, or nothing for an item without any. The pointers are
// borrowed and must not be followed once the item's components have been rebuilt.
std::vector<CObj*> Components(const CDynamicObj* item) {
  std::vector<CObj*> out;
  for (MultiComponentNode* n = item->multiComponents ? item->multiComponents->head : nullptr; n; n = n->next)
    out.push_back(n->object);
  return out;
}

class MultiTest : public MapTest {
 protected:
  // The base set-up runs first, then the land and player that the placed items rely on.
  void SetUp() override {
    MapTest::SetUp();
    FlatLandWithPlayer();
  }
};

TEST_F(MultiTest, AHouseIsBuiltFromItsRecordsAndPlacedAroundTheItem) {
  // The low bits carry the multi id: 0x4000 is multi 0 and 0x4001 is multi 1.
  CDynamicObj* house = Move(Item(1), 0x4000, 1005, 1003, 2);
  ASSERT_NE(house, nullptr);
  ASSERT_NE(house->multiComponents, nullptr);
  EXPECT_EQ(house->graphic, tile::kFlatTile) << "the first record is the item itself";
  EXPECT_EQ(house->multiComponents->multiId, 0);
  EXPECT_EQ(house->multiComponents->extent, 2);
  EXPECT_EQ(house->multiComponents->placed, 1);
  const std::vector<CObj*> parts = Components(house);
  EXPECT_EQ(static_cast<int>(parts.size()), ComponentRecords(0)) << "records with flags other than 1 make none";
  EXPECT_EQ(parts.size(), 24u);
  std::vector<MultiComponentRecord> records;
  ASSERT_TRUE(ReadMultiRecords(0, records));
  // k counts components and i counts records. k advances only on records with flags 1, which keeps
  // the two in step past the hidden ones.
  std::size_t k = 0;
  for (std::size_t i = 1; i < records.size(); ++i) {
    if (records[i].flags != 1) continue;
    CObj* c = parts[k++];
    EXPECT_TRUE(c->IsMultiComponent());
    EXPECT_EQ(c->graphic, records[i].graphic);
    EXPECT_EQ(c->locX, 1005 + records[i].dx);
    EXPECT_EQ(c->locY, 1003 + records[i].dy);
    EXPECT_EQ(c->z, 2 + records[i].dz);
    EXPECT_EQ(c->outOfWorld, 0);
  }
  ExpectWorldConsistent("house");
}

TEST_F(MultiTest, AnUpdateInPlaceKeepsTheComponentsAndANewIdRebuildsThem) {
  CDynamicObj* multi = Move(Item(1), 0x4000, 1005, 1003, 0);
  std::vector<CObj*> parts = Components(multi);
  // Placing a component sets its z from the item and the record, so the 7 survives only while no
  // placement happens. The move below brings it back to 0.
  parts[0]->z = 7;  // a mark: the same components stay where they are
  Move(Item(1), 0x4000, 1005, 1003, 0);
  EXPECT_EQ(Components(multi), parts);
  EXPECT_EQ(parts[0]->z, 7);
  // Moved: every component follows.
  std::vector<int> dx;
  // The offsets are read before the move, so the expected cells do not depend on what the move
  // does to the nodes.
  for (MultiComponentNode* n = multi->multiComponents->head; n; n = n->next) dx.push_back(n->dx);
  Move(Item(1), 0x4000, 1006, 1003, 0);
  EXPECT_EQ(Components(multi), parts);
  for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i]->locX, 1006 + dx[i]);
  EXPECT_EQ(parts[0]->z, 0);
  // Another multi id: the house's components go, the boat's come.
  Move(Item(1), 0x4001, 1006, 1003, 0);
  ASSERT_NE(multi->multiComponents, nullptr);
  EXPECT_EQ(multi->multiComponents->multiId, 1);
  EXPECT_EQ(static_cast<int>(Components(multi).size()), ComponentRecords(1));
  // This list spans the whole world, and with one multi present its count would show any house
  // component left behind.
  EXPECT_EQ(static_cast<int>(Lists().multiComponents.Count()), ComponentRecords(1)) << "the house's are gone";
  EXPECT_EQ(multi->graphic, tile::kWoodFloor);
  // The boat's extent widens the item's range: 3 from its cell reaches 18 + 3 cells away.
  EXPECT_EQ(multi->multiComponents->extent, 3);
  EXPECT_TRUE(multi->IsWithinRangeOf(18, 1006 + 21, 1003));
  ExpectWorldConsistent("boat");
}

TEST_F(MultiTest, PlacementHeights) {
  // The height of a cell uses its own corner and those east, south-east and south of it. The
  // diagonal 3 and 4 gives 7 / 2 = 3 in whole numbers, where the other diagonal would give 0.
  SetCell(1010, 1010, kPlain, 0);
  SetCell(1011, 1010, kPlain, 3);
  SetCell(1011, 1011, kPlain, 0);
  SetCell(1010, 1011, kPlain, 4);
  // All four corners are equal, so the choice of diagonal cannot affect the result.
  SetCell(1020, 1010, kPlain, -127);
  SetCell(1021, 1010, kPlain, -127);
  SetCell(1021, 1011, kPlain, -127);
  SetCell(1020, 1011, kPlain, -127);
  Commit();
  EXPECT_EQ(GetPlacementZ(1010, 1010), 3) << "corners 0, 3, 0, 4: (3 + 4) / 2";
  EXPECT_EQ(GetPlacementZ(1020, 1010), 0) << "-127 answers 0";
  // An item's top counts when it is above the land: 10 + 5 = 15 against 3.
  Move(Item(5), tile::kHeavyAnvil, 1010, 1010, 10);  // 5 high
  EXPECT_EQ(GetPlacementZ(1010, 1010), 15);
  MapManager::GetHeightCut().on = true;
  // The anvil's top is now -15, below the 0 that the land counts as, so it no longer decides the
  // height.
  Move(Item(5), tile::kHeavyAnvil, 1010, 1010, -20);
  EXPECT_EQ(GetPlacementZ(1010, 1010), 0) << "under the height cut the land counts as 0";
  // The height cut is shared state, so it is switched off again for whatever runs next.
  MapManager::GetHeightCut().on = false;
}

// Every draw cell's list and the world list, as they stand.
std::vector<std::vector<const CDrawItem*>> Snapshot() {
  // Holds the world list first, then one list per draw cell. Comparing two snapshots compares
  // pointers in order, so an object put back at another place in its list also shows as a
  // difference.
  std::vector<std::vector<const CDrawItem*>> s;
  std::vector<const CDrawItem*> world;
  for (CObj* o = Lists().world.Head(); o; o = WorldList::Next(o)) world.push_back(o);
  s.push_back(world);
  for (int r = 0; r < kDrawGridSize; ++r)
    for (int c = 0; c < kDrawGridSize; ++c) {
      std::vector<const CDrawItem*> cell;
      for (CDrawItem* n = DrawMap().table[r][c]; n; n = n->nextDraw) cell.push_back(n);
      s.push_back(cell);
    }
  return s;
}

TEST_F(MultiTest, GhostsComeAndGoLeavingTheWorldAsItWas) {
  CPlacementPreview preview;
  Move(Item(2), tile::kBook, 1003, 1002, 0);
  Move(Item(3), tile::kHeavyAnvil, 1003, 1003, 0);  // under the pointer: the house stands on it
  // Taken once both items are in place and before any ghost exists, so each frame is held against
  // the same state.
  const auto before = Snapshot();
  ASSERT_TRUE(preview.LoadMulti(0, 0, 0, 0));
  ASSERT_TRUE(preview.HasList());
  std::vector<MultiComponentRecord> records;
  ReadMultiRecords(0, records);
  EXPECT_EQ(preview.List()->size(), records.size()) << "every record, the item's and the hidden ones too";

  // Repeating the cycle shows that ghosts can be placed again after removal. Frames 0 and 1 remove
  // them directly, and frame 2 leaves it to the hook of the world pass.
  for (int frame = 0; frame < 3; ++frame) {
    preview.PlaceAt(1003, 1003);
    ASSERT_EQ(Lists().preview.Count(), records.size());
    for (CPreviewObj* g = Lists().preview.Head(); g; g = PreviewList::Next(g)) {
      EXPECT_EQ(g->z, 5) << "on the anvil (5 high)";
      EXPECT_TRUE(g->inList);
    }
    if (frame == 2)
      WorldPass().afterPass();  // the program's world pass takes them away after drawing
    else
      preview.RemoveGhosts();
    EXPECT_EQ(Lists().preview.Count(), 0u);
    EXPECT_EQ(Snapshot(), before) << "frame " << frame;
  }
  ExpectWorldConsistent("after the ghosts");
}

TEST_F(MultiTest, ThePreviewListLivesUntilTargetingEnds) {
  CPlacementPreview preview;
  EXPECT_EQ(g_PlacementPreview, &preview);
  EXPECT_FALSE(preview.LoadMulti(0x1FFF, 0, 0, 0)) << "no records";
  EXPECT_FALSE(preview.HasList());
  // The entries hold absolute positions, and loading turns them into offsets from the base 10, 10,
  // 0: the second has dx 11 - 10 = 1 and dz 5 - 0 = 5.
  const PreviewGroup group[2] = {{tile::kWall, 0, 10, 10, 0}, {tile::kWall, 0, 11, 10, 5}};
  ASSERT_TRUE(preview.LoadObjectList(2, group, 10, 10, 0));
  ASSERT_EQ(preview.List()->size(), 2u);
  EXPECT_EQ((*preview.List())[1].dx, 1);
  EXPECT_EQ((*preview.List())[1].dz, 5);
  // A failed load must not cost the list loaded before it.
  EXPECT_FALSE(preview.LoadMulti(0x1FFF, 0, 0, 0));
  EXPECT_TRUE(preview.HasList()) << "a multi without records leaves the list";
  preview.active = 0;
  EXPECT_FALSE(preview.End());
  EXPECT_TRUE(preview.HasList()) << "not active: End leaves it";
  preview.active = 1;
  // End returns true only when it ended an active preview, and then it drops the list and clears
  // active.
  EXPECT_TRUE(preview.End());
  EXPECT_FALSE(preview.HasList());
  EXPECT_EQ(preview.active, 0);
}

TEST(MultiRecords, WholeRecordsOnlyInTheFileAndTheEditPacket) {
  // Two records in network order, and a piece of a third.
  const std::vector<uint8_t> wire = {0x12, 0x34, 0xFF, 0xFE, 0x00, 0x03, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01,
                                     0x00, 0x64, 0x00, 0x01, 0xFF, 0xFF, 0x80, 0x00, 0x12, 0x34, 0x56, 0x78,
                                     0xAA, 0xBB, 0xCC};
  // A record takes 12 bytes: four 16-bit fields and 32-bit flags. The 27 bytes hold two records,
  // and the last 3 are dropped. Swapping gives the byte order ParseMultiRecords reads, so FF FE
  // becomes -2 and 80 00 becomes -32768.
  const std::vector<uint8_t> file = MultiManager::SwapMultiRecords(wire.data(), wire.size());
  ASSERT_EQ(file.size(), 24u);
  const std::vector<MultiComponentRecord> r = ParseMultiRecords(file);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].graphic, 0x1234);
  EXPECT_EQ(r[0].dx, -2);
  EXPECT_EQ(r[0].dy, 3);
  EXPECT_EQ(r[0].dz, 5);
  EXPECT_EQ(r[0].flags, 1u);
  EXPECT_EQ(r[1].dy, -1);
  EXPECT_EQ(r[1].dz, -32768);
  EXPECT_EQ(r[1].flags, 0x12345678u);
  // One byte short of two records leaves one.
  EXPECT_EQ(ParseMultiRecords(ByteSpan(file.data(), 23)).size(), 1u);
  // 11 bytes do not fill a record, and a null pointer gives nothing whatever size is claimed.
  EXPECT_TRUE(MultiManager::SwapMultiRecords(wire.data(), 11).empty());
  EXPECT_TRUE(MultiManager::SwapMultiRecords(nullptr, 24).empty());
}

}  // namespace
}  // namespace worldtest
