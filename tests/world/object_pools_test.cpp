// The pools of statics, items and land tiles: blocks, reuse, and that a released object is gone
// from everywhere.
#include "tests/world/world_fixture.h"
#include "world/land_tiles.h"

namespace worldtest {
namespace {

TEST_F(WorldTest, StaticsComeFromBlocksOf512) {
  ASSERT_EQ(StaticsPool().BlockCount(), 0u);
  std::vector<CObj*> statics;
  statics.push_back(NewStaticObj(tile::kWall));
  EXPECT_EQ(StaticsPool().BlockCount(), 1u);
  // The count starts at 1 because one static is already taken, so the loop fills the first block
  // to exactly 512 and the next request needs a second block.
  for (int i = 1; i < 512; ++i) statics.push_back(NewStaticObj(tile::kWall));
  EXPECT_EQ(StaticsPool().BlockCount(), 1u);
  statics.push_back(NewStaticObj(tile::kWall));
  EXPECT_EQ(StaticsPool().BlockCount(), 2u);
  EXPECT_EQ(StaticsPool().InUse(), 513u);
  for (CObj* s : statics) s->Release();
  EXPECT_EQ(StaticsPool().InUse(), 0u);
  EXPECT_EQ(StaticsPool().BlockCount(), 2u);  // blocks stay while the world runs
}

TEST_F(WorldTest, AReleasedStaticComesBackFreshWithTheNewGraphicsTileValues) {
  CObj* s = NewStaticObj(tile::kLantern);
  s->PlaceInWorld(1000, 1000, 5);
  s->AddBark("hello", 0, 3, 0, 0);
  ASSERT_TRUE(Lists().light.Contains(s));
  void* slot = s;
  s->Release();
  EXPECT_FALSE(IsLiveObject(s));
  // Only the address is used after the release. It must have left every list, including the light
  // list that the lantern joined when placed.
  EXPECT_FALSE(Reachable(slot));

  // The second graphic has tile values of its own, so anything the lantern left in the slot would
  // show in the checks below.
  CObj* again = NewStaticObj(200);
  EXPECT_EQ(static_cast<void*>(again), slot);  // the same slot, handed out again
  EXPECT_EQ(again->outOfWorld, 1);
  EXPECT_EQ(again->barks, nullptr);
  // A new static has no place yet: it is out of the world at -1, -1 until PlaceInWorld runs.
  EXPECT_EQ(again->locX, -1);
  EXPECT_EQ(again->locY, -1);
  EXPECT_EQ(again->inLightList, 0);
  EXPECT_EQ(again->graphic, 200);
  EXPECT_EQ(again->amount, 7);  // low 16 bits of the tile value
  EXPECT_EQ(again->hue, 33);
  EXPECT_EQ(again->drawHue, 33);
  again->Release();
}

TEST_F(WorldTest, EveryPooledObjectGoesBackAndIsNeverReachableAfterwards) {
  struct Taken {
    void* slot;
    const char* kind;
  };
  std::vector<Taken> taken;
  std::vector<CDrawItem*> objects;
  CDynamicObj* pack = Move(Item(900), tile::kBackpack, 1000, 1000);
  for (int i = 0; i < 150; ++i) {
    CObj* s = NewStaticObj(tile::kWall);
    s->PlaceInWorld(990 + i % 20, 990 + i / 20, 0);
    objects.push_back(s);
    CDynamicObj* d = NewDynamicObj(Item(static_cast<uint32_t>(i)), tile::kBook, 0);
    // Every third book goes into the pack, 50 of the 150, and the other 100 into the world, so
    // releases are tried from both places.
    if (i % 3 == 0)
      d->PutInContainer(static_cast<CContainerObj*>(pack), i, i, 0);
    else
      d->PlaceInWorld(990 + i % 20, 990 + i / 20, 1);
    objects.push_back(d);
    int8_t corners[4] = {0, 2, 4, 2};
    // Odd rounds take a flat tile and even rounds a sloped one, 75 of each, which gives the 150
    // land tiles counted below.
    CDrawItem* land = i % 2 ? static_cast<CDrawItem*>(NewFlatLandTile(3, LandCell{static_cast<int16_t>(980 + i % 40),
                                                                                   static_cast<int16_t>(1010), 0}))
                            : NewSlopedLandTile(3, LandCell{static_cast<int16_t>(980 + i % 40), 1011, 0}, corners);
    land->AddToDrawList();
    objects.push_back(land);
  }
  EXPECT_EQ(StaticsPool().InUse(), 150u);
  // The pack is live too but isn't counted, so containers don't come from the item pool. That is
  // why the count can fall to 0 below while the pack is still there.
  EXPECT_EQ(ItemPool().InUse(), 150u);
  EXPECT_EQ(FlatLandPool().InUse() + SlopedLandPool().InUse(), 150u);
  ExpectWorldConsistent("filled");
  // The pack is not in this list, so its books have to unlink themselves one by one and leave it
  // empty.
  for (CDrawItem* o : objects) o->Release();
  EXPECT_EQ(StaticsPool().InUse(), 0u);
  EXPECT_EQ(ItemPool().InUse(), 0u);
  EXPECT_EQ(FlatLandPool().InUse(), 0u);
  EXPECT_EQ(SlopedLandPool().InUse(), 0u);
  for (CDrawItem* o : objects) {
    EXPECT_FALSE(IsLiveObject(o));
    EXPECT_FALSE(Reachable(o));
  }
  EXPECT_EQ(static_cast<CContainerObj*>(pack)->contents(), nullptr);
  ExpectWorldConsistent("all released");
}

TEST_F(WorldTest, ReleasingAnItemInAContainerTakesItOutOfTheContents) {
  CDynamicObj* pack = Move(Item(1), tile::kBackpack, 1000, 1000);
  CDynamicObj* a = PutIn(Item(2), tile::kBook, Item(1), 1, 1);
  CDynamicObj* b = PutIn(Item(3), tile::kBook, Item(1), 2, 2);
  ASSERT_TRUE(ItemPool().Owns(a));
  auto* c = static_cast<CContainerObj*>(pack);
  // The item put in last is at the head of the contents, so b comes before a.
  EXPECT_EQ(c->contents(), b);
  b->Release();
  EXPECT_EQ(c->contents(), a);
  // Releasing the head must also clear the link back from the next item. Otherwise a would still
  // point at the freed b.
  EXPECT_EQ(ContentList::Prev(a), nullptr);
  a->Release();
  EXPECT_EQ(c->contents(), nullptr);
  EXPECT_EQ(c->contentList.Count(), 0u);
  ExpectWorldConsistent("container emptied");
}

TEST_F(WorldTest, SlopedLandAnswersItsCornerHeights) {
  int8_t corners[4] = {0, 3, 6, 4};  // top, right, bottom, left
  CSlopedLandTile* t = NewSlopedLandTile(3, LandCell{1000, 1000, 3}, corners);
  EXPECT_EQ(t->GetMinZ(), 0);
  EXPECT_EQ(t->GetTopZ(), 3);  // |3-4| < |0-6|: the other diagonal
  // Odd directions read one corner each: 1 the right, 3 the bottom, 5 the left and 7 the top.
  EXPECT_EQ(t->GetCornerZ(1), 3);
  EXPECT_EQ(t->GetCornerZ(3), 6);
  EXPECT_EQ(t->GetCornerZ(5), 4);
  EXPECT_EQ(t->GetCornerZ(7), 0);
  // Even directions take the mean of two neighbouring corners and drop the half: (0 + 3) / 2 gives
  // 1, and (3 + 6) / 2 gives 4.
  EXPECT_EQ(t->GetCornerZ(0), 1);  // mid of c0 and c1
  EXPECT_EQ(t->GetCornerZ(2), 4);  // mid of c1 and c2
  t->Release();
}

}  // namespace
}  // namespace worldtest
