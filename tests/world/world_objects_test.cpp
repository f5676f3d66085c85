// The world object classes: hues, names, barks, stack art, containers, equipment, foliage, course
// points, and the outside input they must survive.
#include <cstring>

#include "core/config.h"
#include "gump/gump_manager.h"
#include "tests/world/world_fixture.h"
#include "windows/bark_gump.h"

namespace worldtest {
namespace {

// The low 14 bits hold the hue and the top two bits are flags. A hue of 0 keeps only the 0x8000
// bit, so 0x4000 becomes 0. A hue of 3000 or more falls back to 1 with its flags kept: 0xC000 +
// 3500 gives 0xC001. The rows 2999 and 3000 pin both sides of the limit.
TEST(NormalizeHueTest, LowBitsDecide) {
  const struct {
    uint16_t in, out;
  } cases[] = {
      {0x8000, 0x8000}, {0x4000, 0x0000}, {0xC000 + 3500, 0xC001}, {0x0123, 0x0123},
      {0x0000, 0x0000}, {2999, 2999},     {3000, 1},               {0x8000 | 3000, 0x8001},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeHue(c.in), c.out) << std::hex << c.in;
}

TEST_F(WorldTest, DrawHueComesFromTheArtAliasOnlyWhenTheObjectHasNoHue) {
  // The hook is asked with the item graphic plus 0x4000 and answers its alias in the same
  // numbering, so an alias of 0x4000 + 0x1000 must show up as drawGraphic 0x1000.
  WorldData().artDef = [](uint16_t key, ArtDefHit* hit) {
    if (key != 0x4000 + tile::kBook) return false;
    hit->alias = 0x4000 + 0x1000;
    hit->hue = 1161;
    return true;
  };
  ObjectUpdate u = Update(Item(1), tile::kBook, 1000, 1000);
  CObjectManager::HandleMove(u);
  CDynamicObj* plain = GetObjectBySerial(Item(1));
  EXPECT_EQ(plain->drawHue, 1161);
  EXPECT_EQ(plain->drawGraphic, 0x1000);
  // The graphic stays the same, so the hook offers hue 1161 again; the object's own hue 0x0021
  // must win over it.
  u.serial = Item(2);
  u.hue = 0x0021;
  CObjectManager::HandleMove(u);
  EXPECT_EQ(GetObjectBySerial(Item(2))->drawHue, 0x0021);
}

TEST_F(WorldTest, ItemNamesChooseArticlesAndPluralParts) {
  const struct {
    int id;
    bool plural;
    const char* name;
  } cases[] = {
      {200, false, "loaf of bread"},   {200, true, "loaves of bread"},  {tile::kBook, false, "a book"},
      {tile::kBook, true, "book"},     {tile::kArrows, false, "an arrow"}, {tile::kArrows, true, "arrows"},
      {tile::kHeavyAnvil, false, "an anvil"},
  };
  for (const auto& c : cases) EXPECT_STREQ(GetItemTileName(c.id, c.plural), c.name) << c.id;
  // With both bits of 0xC000 set the article becomes "the", where the table above expects "a
  // book".
  MutableItemTile(tile::kBook)->flags |= 0xC000;
  EXPECT_STREQ(GetItemTileName(tile::kBook, false), "the book");
  // A name with a single percent sign must come back whole, and the plural form takes no article.
  std::strcpy(MutableItemTile(tile::kBook)->name, "odd % name");
  EXPECT_STREQ(GetItemTileName(tile::kBook, true), "odd % name");

  CDynamicObj* stack = Move(Item(1), tile::kCoins, 1000, 1000, 0, 5);
  EXPECT_STREQ(stack->GetName(), "gold coins");
  // The amount is written straight into the object, so the name has to be worked out from the
  // current amount and not kept from the call before.
  stack->amount = 1;
  EXPECT_STREQ(stack->GetName(), "gold coin");
}

TEST_F(WorldTest, StackArtDependsOnTheAmount) {
  CDynamicObj* gold = Move(Item(1), tile::kCoins, 1000, 1000, 0, 1);
  // Amounts 0 and 1 use the base art, 2 to 5 the next picture, and 6 upwards the one after that.
  // The rows pin both sides of each step, and 60000 shows that the art climbs no further.
  const struct {
    uint16_t amount;
    int32_t art;
  } cases[] = {{0, 0x4000 + tile::kCoins},     {1, 0x4000 + tile::kCoins},     {2, 0x4000 + tile::kCoins + 1},
               {5, 0x4000 + tile::kCoins + 1}, {6, 0x4000 + tile::kCoins + 2}, {60000, 0x4000 + tile::kCoins + 2}};
  for (const auto& c : cases) {
    gold->amount = c.amount;
    EXPECT_EQ(gold->ArtImageId(), c.art) << c.amount;
    EXPECT_FALSE(gold->IsDrawnDoubled());
  }
  // A stack of two arrows is drawn doubled, while the coins above answer false at each amount
  // tried because they change their picture instead.
  CDynamicObj* arrows = Move(Item(2), tile::kArrows, 1000, 1000, 0, 2);
  EXPECT_TRUE(arrows->IsDrawnDoubled());
  arrows->graphicOffset = 3;
  EXPECT_EQ(arrows->ArtImageId(), 0x4000 + tile::kArrows + 3);
}

TEST_F(WorldTest, BarksKeepAtMostThreeUnlessOlderOnesAreSticky) {
  CDynamicObj* o = Move(Item(1), tile::kBook, 1000, 1000);
  // New barks go in at the head, so the walk below reads newest first. The fourth one pushes out
  // "one", the oldest.
  o->AddBark("one", 0, 3, 0, 0);
  o->AddBark("two", 0, 3, 0, 0);
  o->AddBark("three", 0, 3, 0, 0);
  o->AddBark("four", 0, 3, 0, 0);
  std::vector<std::string> texts;
  for (CBarkGump* b = o->barks; b; b = b->nextBark) texts.push_back(b->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"four", "three", "two"}));

  CDynamicObj* s = Move(Item(2), tile::kBook, 1000, 1000);
  for (const char* t : {"a", "b", "c"}) {
    s->AddBark(t, 0, 3, 0, 0);
    // The head of the list is the bark just added. When "d" arrives all three older ones are
    // sticky, none of them may be dropped, and the list grows to four.
    s->barks->sticky = true;
  }
  s->AddBark("d", 0, 3, 0, 0);
  int n = 0;
  for (CBarkGump* b = s->barks; b; b = b->nextBark) ++n;
  EXPECT_EQ(n, 4);
  s->ClearBarks();  // only the non-sticky one goes
  n = 0;
  for (CBarkGump* b = s->barks; b; b = b->nextBark) ++n;
  EXPECT_EQ(n, 3);
  // Releasing the object deletes its barks and no bark window is left pointing at it.
  s->Release();
  for (CGump* g = CGumpManager::Head(); g; g = g->next) EXPECT_NE(g->object, static_cast<CObj*>(s));
}

TEST_F(WorldTest, ContainerContentsFollowTheContainersOrder) {
  CDynamicObj* board = Move(Item(1), tile::kBackpack, 1000, 1000);
  // The object is created as a backpack so that it is a container object, which the casts below
  // rely on. Changing the graphic afterwards only selects the sorting rule, and it must happen
  // before the first insertion.
  board->graphic = 4006;  // descending y
  PutIn(Item(10), tile::kBook, Item(1), 0, 30);
  PutIn(Item(11), tile::kBook, Item(1), 0, 10);
  PutIn(Item(12), tile::kBook, Item(1), 0, 20);
  PutIn(Item(13), tile::kBook, Item(1), 0, 30);
  std::vector<uint32_t> order;
  for (CObj* k = static_cast<CContainerObj*>(board)->contents(); k; k = ContentList::Next(k))
    order.push_back(static_cast<CDynamicObj*>(k)->serial & 0xFF);
  // Items 13 and 10 share y 30, and the later arrival stands in front of the earlier one. Then
  // come 12 at y 20 and 11 at y 10.
  EXPECT_EQ(order, (std::vector<uint32_t>{13, 10, 12, 11}));

  CDynamicObj* shop = Move(Item(2), tile::kBackpack, 1000, 1000);
  shop->graphic = 11000;  // ascending x
  PutIn(Item(20), tile::kBook, Item(2), 50, 0);
  PutIn(Item(21), tile::kBook, Item(2), 10, 0);
  PutIn(Item(22), tile::kBook, Item(2), 30, 0);
  order.clear();
  for (CObj* k = static_cast<CContainerObj*>(shop)->contents(); k; k = ContentList::Next(k))
    order.push_back(static_cast<CDynamicObj*>(k)->serial & 0xFF);
  // Sorted by x, the items stand at 10, 30 and 50, whatever order they were put in.
  EXPECT_EQ(order, (std::vector<uint32_t>{21, 22, 20}));
  ExpectWorldConsistent("containers");
}

TEST_F(WorldTest, EquippingFollowsTheLayerRulesAndRefusesLayersOutsideTheTable) {
  CDynamicObj* mob = Move(Mob(5), 400, 1000, 1000);
  auto* m = static_cast<CMobile*>(mob);
  CDynamicObj* ring = Move(Item(1), tile::kBook, 1000, 1000);
  // Layer 0 is a usable slot: the item moves from the world list to the mobile, and neither
  // handItem nor mounted belongs to it.
  ASSERT_TRUE(ring->EquipOn(m, 0));
  EXPECT_EQ(ring->container, m);
  EXPECT_EQ(m->Equipment(0), ring);
  EXPECT_EQ(m->handItem, 0);
  EXPECT_FALSE(Lists().world.Contains(ring));

  CDynamicObj* horse = Move(Item(2), tile::kBook, 1000, 1000);
  // Layer 25 is the mount. Equipping sets the mounted flag, and taking the item out of the world
  // has to clear the flag, the slot and the item's container together.
  ASSERT_TRUE(horse->EquipOn(m, 25));
  EXPECT_EQ(m->mounted, 1);
  horse->RemoveFromWorld();
  EXPECT_EQ(m->mounted, 0);
  EXPECT_EQ(m->Equipment(25), nullptr);
  EXPECT_EQ(horse->container, nullptr);

  CDynamicObj* lantern = Move(Item(3), tile::kLantern, 1000, 1000);
  // Layer 2 sets handItem, and a worn light source must still be in the light list although it is
  // no longer lying in the world.
  ASSERT_TRUE(lantern->EquipOn(m, 2));
  EXPECT_EQ(m->handItem, 1);
  EXPECT_TRUE(Lists().light.Contains(lantern));

  for (int bad : {30, 31, 255, -1, 1000}) {
    // The log is emptied in each round, so that the message checked below comes from this layer
    // and not from the one before.
    lines_.clear();
    CDynamicObj* hat = Move(Item(4), tile::kBook, 1000, 1000);
    EXPECT_FALSE(hat->EquipOn(m, bad)) << bad;
    EXPECT_TRUE(Logged("is outside the equipment table")) << bad;
    EXPECT_EQ(hat->container, nullptr);
  }
  EXPECT_EQ(m->Equipment(30), nullptr);
  ExpectWorldConsistent("equipment");
}

TEST_F(WorldTest, AnItemNeverGoesIntoItselfOrIntoSomethingInsideIt) {
  CDynamicObj* outer = Move(Item(1), tile::kBackpack, 1000, 1000);
  CDynamicObj* inner = PutIn(Item(2), tile::kBackpack, Item(1), 5, 5);
  ASSERT_TRUE(inner->IsInside(outer));
  // The outer pack already holds the inner one. Accepting this would close a ring of containers,
  // and a walk up the container pointers would never reach an end.
  outer->PutInContainer(static_cast<CContainerObj*>(inner), 1, 1, 0);
  EXPECT_TRUE(Logged("lies inside it"));
  outer->PutInContainer(static_cast<CContainerObj*>(outer), 1, 1, 0);
  // A refused insertion must leave the object where it was: no container, and still in the world
  // list.
  EXPECT_EQ(outer->container, nullptr);
  EXPECT_TRUE(Lists().world.Contains(outer));
  ExpectWorldConsistent("after refused insertions");
}

TEST_F(WorldTest, FoliageHidesInWinterUnlessCanopiesAreOn) {
  // Season 4 stands for winter here.
  WorldData().season = [] { return 4; };
  CObj* tree = NewStaticObj(tile::kTree);
  tree->PlaceInWorld(1000, 1000, 0);
  EXPECT_TRUE(Lists().world.Contains(tree));
  EXPECT_TRUE(Lists().foliage.Contains(tree));
  // Hiding touches inList alone; the tree remains a member of the world and foliage lists.
  EXPECT_EQ(tree->inList, 0);
  // Graphic 15935 is foliage too but stays drawn.
  MutableItemTile(15935)->flags |= TileFlag::Foliage;
  CObj* palm = NewStaticObj(15935);
  palm->PlaceInWorld(1001, 1000, 0);
  EXPECT_EQ(palm->inList, 1);
  // The oak has the same graphic as the hidden tree and is placed in the same season, so only this
  // setting can account for its inList of 1.
  Config().treeCanopies = true;
  CObj* oak = NewStaticObj(tile::kTree);
  oak->PlaceInWorld(1002, 1000, 0);
  EXPECT_EQ(oak->inList, 1);
  tree->Release();
  EXPECT_FALSE(Lists().foliage.Contains(tree));
}

TEST_F(WorldTest, CoursePointsAreEditedByOperation) {
  CDynamicObj* o = Move(Item(1), tile::kMap, 1000, 1000);
  ASSERT_TRUE(o->IsCourseMap());
  auto* map = static_cast<CCourseMapObj*>(o);
  // Operation 1 appends and ignores the index, and the answer is the new number of points.
  EXPECT_EQ(map->EditPoints(1, 0, 10, 10), 1);
  EXPECT_EQ(map->EditPoints(1, 0, 30, 30), 2);
  EXPECT_EQ(map->EditPoints(2, 0, 5, 5), 3);    // at the head
  // Operation 2 inserts before the given index: 5, 10, 30 becomes 5, 10, 20, 30. Operation 3 then
  // moves point 3 from 30 to 31 without changing the count.
  EXPECT_EQ(map->EditPoints(2, 2, 20, 20), 4);  // becomes point 2
  EXPECT_NE(map->EditPoints(3, 3, 31, 31), 0);
  std::vector<int> xs;
  for (CoursePoint* p = map->points; p; p = p->next) xs.push_back(p->x);
  EXPECT_EQ(xs, (std::vector<int>{5, 10, 20, 31}));
  // The answer to operation 7 is not a point count; the four points must survive it.
  EXPECT_EQ(map->EditPoints(7, 0, 0, 0), 6);
  EXPECT_EQ(map->pointCount, 4);
  // Operation 4 removes the point at the index, here the head at x 5. An index past the end
  // changes nothing and still answers the current count.
  EXPECT_EQ(map->EditPoints(4, 0, 0, 0), 3);
  EXPECT_EQ(map->EditPoints(4, 200, 0, 0), 3);  // no such point
  EXPECT_EQ(map->EditPoints(5, 0, 0, 0), 0);
  EXPECT_EQ(map->points, nullptr);
}

TEST_F(WorldTest, WindowsThatPointAtAnObjectForgetItWhenItIsReleased) {
  struct Watcher : ObjectWatcher {
    const CObj* shown = nullptr;
    int forgets = 0;
    // Each call is counted, whichever object it names, so the check for one forget below also
    // catches a repeated notice.
    void ForgetObject(const CObj* obj) override {
      if (obj == shown) shown = nullptr;
      ++forgets;
    }
  };
  Watcher pooled, deleted;
  CDynamicObj* item = Move(Item(1), tile::kBook, 1000, 1000);    // from the item pool
  CDynamicObj* pack = Move(Item(2), tile::kBackpack, 1000, 1000);  // allocated alone
  // The two objects are freed in different ways, and this makes sure that the first really takes
  // the pool's path.
  ASSERT_TRUE(ItemPool().Owns(item));
  pooled.shown = item;
  deleted.shown = pack;
  ObjectWindows::Watch(item, &pooled);
  ObjectWindows::Watch(pack, &deleted);
  auto* statusBar = new CGump(0, 0, nullptr, item, 0, 10, 10);
  statusBar->AddGump(nullptr);
  item->secondView = statusBar;

  item->Release();
  pack->Release();
  EXPECT_EQ(pooled.shown, nullptr);
  EXPECT_EQ(deleted.shown, nullptr);
  EXPECT_EQ(pooled.forgets, 1);
  // Neither watcher takes itself off the list, so releasing the objects has to drop the entries as
  // well.
  EXPECT_EQ(ObjectWindows::TotalWatches(), 0u);
  // The window may be gone by now, so the registry is asked about its address and the window
  // itself is not read.
  EXPECT_FALSE(PointerRegistry::Instance().Contains(statusBar));  // the second view closes with it
}

}  // namespace
}  // namespace worldtest
