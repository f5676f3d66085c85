// The object manager: server updates choosing classes, the lifecycle against a small script of
// server packets with every invariant checked after each step, containers, dragging, labels,
// saved barks, the movement pass and a large world built and torn down.
#include <functional>

#include "gump/gump.h"
#include "tests/world/world_fixture.h"
#include "windows/bark_gump.h"
#include "world/party.h"

namespace worldtest {
namespace {

// The container column is true for three of the five rows, because a corpse and a mobile answer
// IsContainer as well as the backpack. A change to the class tree that takes the contents away
// from either of them shows up here.
TEST_F(WorldTest, UpdatesChooseTheClassOfANewObject) {
  MutableItemTile(tile::kMap)->flags |= TileFlag::Container;  // both flags: a course map wins
  const struct {
    uint32_t serial;
    uint16_t graphic;
    bool container, corpse, course, mobile;
  } cases[] = {
      {Item(1), tile::kBook, false, false, false, false},
      {Item(2), tile::kBackpack, true, false, false, false},
      {Item(3), 8198, true, true, false, false},
      {Item(4), tile::kMap, false, false, true, false},
      {Mob(5), 400, true, false, false, true},
  };
  for (const auto& c : cases) {
    CDynamicObj* o = Move(c.serial, c.graphic, 1000, 1000);
    ASSERT_NE(o, nullptr);
    // The comparison with 0 turns each answer into a bool, so any non-zero answer matches true in
    // the table.
    EXPECT_EQ(o->IsContainer() != 0, c.container) << c.graphic;
    EXPECT_EQ(o->IsCorpse() != 0, c.corpse) << c.graphic;
    EXPECT_EQ(o->IsCourseMap() != 0, c.course) << c.graphic;
    EXPECT_EQ(o->IsMobile() != 0, c.mobile) << c.graphic;
    EXPECT_EQ(o->serial, c.serial);
  }
  // A graphic of 0x4000 or more is a multi: graphic 1, multi id 5 (placed alone: no records).
  CDynamicObj* house = Move(Item(6), 0x4005, 1000, 1001);
  EXPECT_EQ(house->graphic, 1);
  EXPECT_TRUE(Lists().world.Contains(house));
  ExpectWorldConsistent("classes");
}

// The map is 5120 wide, and an x on the far side of the wrap is shifted by that width to lie
// beside the centre. With the centre at 5110, x 5 becomes 5 + 5120 = 5125, 15 cells away. With the
// centre at 3, x 5110 becomes 5110 - 5120 = -10, 13 cells away. The last two rows are not shifted.
TEST_F(WorldTest, UpdatesNearTheWrapArePlacedNextToTheCentre) {
  const struct {
    int centre, x, placed;
  } cases[] = {{5110, 5, 5125}, {3, 5110, -10}, {3, 100, 100}, {2000, 5, 5}};
  uint32_t n = 0;
  for (const auto& c : cases) {
    MapManager::SetCenter(c.centre, 1000, 0, 0);
    // Each row takes a new serial, so Move has to create an object and can't just move one kept
    // from the row before.
    CDynamicObj* o = Move(Item(++n), tile::kBook, c.x, 1000);
    // The view range of 18 decides which outcome a row expects: 15 and 13 cells away stay, while
    // 100 - 3 = 97 and 2000 - 5 = 1995 are too far.
    if (std::abs(c.placed - c.centre) <= 18) {
      ASSERT_NE(o, nullptr) << c.x;
      EXPECT_EQ(o->locX, c.placed);
    } else {
      EXPECT_EQ(o, nullptr) << "out of view range: released at once";
    }
  }
}

// The range is inclusive and taken on each axis by itself. Against a centre of 1000, 1000, x 1019
// is 19 away and y 980 is 20 away, so both objects go. The third is 18 away on both axes and
// stays, though its straight-line distance is about 25.
TEST_F(WorldTest, ANewObjectOutOfViewIsReleasedAtOnce) {
  EXPECT_EQ(Move(Item(1), tile::kBook, 1019, 1000), nullptr);
  EXPECT_EQ(Move(Mob(2), 400, 1000, 980), nullptr);
  EXPECT_NE(Move(Item(3), tile::kBook, 1018, 982), nullptr);
  // One item left in use shows that the refused book's slot went back to the pool.
  EXPECT_EQ(ItemPool().InUse(), 1u);
  ExpectWorldConsistent("view range");
}

// The lifecycle of objects through a small script of server packets.
TEST_F(WorldTest, LifecycleScriptKeepsListsLookupAndGridConsistent) {
  // The steps build on each other and have to run in this order. The lambdas look objects up by
  // serial when they run, because a container packet can replace the object behind a serial and
  // leave an earlier pointer dangling.
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  CPlayerMobile* player = MakePlayer(Mob(1), 1000, 1000);
  const std::vector<Step> script = {
      {"item appears", [&] { Move(Item(10), tile::kBook, 1001, 1001); }},
      {"backpack appears", [&] { Move(Item(11), tile::kBackpack, 1002, 1000); }},
      {"mobile appears", [&] { Move(Mob(20), 400, 1003, 1003); }},
      {"item moves across cells", [&] { Move(Item(10), tile::kBook, 1005, 998, 3); }},
      {"item moves again", [&] { Move(Item(10), tile::kBook, 1010, 1010, 0); }},
      {"item put into the backpack", [&] { PutIn(Item(10), tile::kBook, Item(11), 20, 30); }},
      {"second item into the backpack", [&] { PutIn(Item(12), tile::kCoins, Item(11), 40, 30, 100); }},
      {"sword equipped", [&] {
         CDynamicObj* sword = Move(Item(13), tile::kBook, 1003, 1004);
         // The cast holds because an earlier step created this serial as a mobile and no step
         // before this one releases it.
         sword->EquipOn(static_cast<CMobile*>(GetObjectBySerial(Mob(20))), 1);
       }},
      {"sword unequipped into the world", [&] { Move(Item(13), tile::kBook, 1004, 1004); }},
      {"sword equipped on the player", [&] { GetObjectBySerial(Item(13))->EquipOn(player, 1); }},
      {"item out of the backpack", [&] { Move(Item(10), tile::kBook, 999, 999); }},
      {"mobile walks", [&] {
         Move(Mob(20), 400, 1004, 1003);
         // Both passes run before the consistency check, so it sees the lists and the grid after
         // the walking mobile has been processed twice.
         CObjectManager::UpdateMovement();
         CObjectManager::UpdateMovement();
       }},
      {"item deleted", [&] { GetObjectBySerial(Item(10))->Release(); }},
      {"backpack deleted with its contents", [&] { GetObjectBySerial(Item(11))->Release(); }},
      {"mobile deleted", [&] { GetObjectBySerial(Mob(20))->Release(); }},
      {"world cleared", [&] { CObjectManager::ClearWorld(); }},
  };
  for (const Step& s : script) {
    s.run();
    ExpectWorldConsistent(s.what);
    // A fatal assertion inside the helper returns from the helper only. Without this check the
    // later steps would run on a world already known to be broken and bury the first failure.
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(GetObjectBySerial(Item(10)), nullptr);
  EXPECT_EQ(GetObjectBySerial(Item(12)), nullptr);  // went with the backpack
  EXPECT_EQ(GetObjectBySerial(Item(13)), nullptr);  // the player's layers are cleared too
  EXPECT_EQ(GetObjectBySerial(Mob(1)), player);
  // The player is still live here but is not counted, so ClearWorld leaves the world list empty
  // even though it keeps the player.
  EXPECT_EQ(Lists().world.Count(), 0u);
}

TEST_F(WorldTest, AContainerPacketForAKnownSerialReplacesTheObject) {
  Move(Item(1), tile::kBackpack, 1000, 1000);
  CDynamicObj* old = Move(Item(2), tile::kBook, 1000, 1001);
  CDynamicObj* now = PutIn(Item(2), tile::kCoins, Item(1), 3, 4, 50);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->graphic, tile::kCoins);
  EXPECT_EQ(now->amount, 50);
  // The new object may get the very slot the old one left, so an equal address proves nothing.
  // Only an old address that differs from the new one and is still reachable means a stale entry.
  // The old pointer is compared and never followed.
  EXPECT_FALSE(Reachable(old) && old != now);
  ExpectWorldConsistent("replaced");
}

TEST_F(WorldTest, ContainerPacketsThatWouldFreeTheirOwnContainerOrThePlayerAreIgnored) {
  CPlayerMobile* player = MakePlayer(Mob(1), 1000, 1000);
  CDynamicObj* outer = Move(Item(1), tile::kBackpack, 1000, 1000);
  CDynamicObj* inner = PutIn(Item(2), tile::kBackpack, Item(1), 5, 5);
  ASSERT_NE(inner, nullptr);

  PutIn(Item(1), tile::kBook, Item(1), 1, 1);  // the container is the object being replaced
  EXPECT_TRUE(IsLiveObject(outer));
  // Replacing the outer pack would release its contents too, and with them the inner pack that the
  // packet names as the destination. Both must therefore outlive the packet.
  PutIn(Item(1), tile::kBook, Item(2), 1, 1);  // the container lies inside the replaced object
  EXPECT_TRUE(IsLiveObject(outer));
  EXPECT_TRUE(IsLiveObject(inner));
  EXPECT_TRUE(Logged("the container is the object being replaced or lies inside it"));

  // Clearing the log makes the next check depend on this packet alone and not on the lines of the
  // two refused before it.
  lines_.clear();
  PutIn(Mob(1), 400, Item(1), 1, 1);  // an item packet naming the player's serial
  EXPECT_EQ(ThePlayer(), player);
  EXPECT_TRUE(IsLiveObject(player));
  EXPECT_TRUE(Logged("names the player's serial"));

  // The player's own serial as container: items go into the player's mobile.
  LoginPlayerSerial() = Mob(1);
  CDynamicObj* pocket = PutIn(Item(3), tile::kBook, Mob(1), 2, 2);
  ASSERT_NE(pocket, nullptr);
  EXPECT_EQ(pocket->container, player);
  ExpectWorldConsistent("after the refused packets");
}

TEST_F(WorldTest, PickingUpKeepsSerialsSoADeleteBeforeTheRejectionUsesNoFreedObject) {
  MakePlayer(Mob(1), 1000, 1000);
  Move(Item(1), tile::kBackpack, 1000, 1001);
  CDynamicObj* book = PutIn(Item(2), tile::kBook, Item(1), 10, 10);
  // An amount of 0 means that none was chosen. The book is a single item, so it is picked up at
  // once and no amount is asked for.
  CObjectManager::GetObject(book, 0);
  EXPECT_FALSE(IsLiveObject(book));  // released at pick-up
  // This is a reference to the manager's own record, so the checks further down see its current
  // state without fetching it again.
  const DraggedItemRecord& d = CObjectManager::DraggedItem();
  EXPECT_TRUE(d.active);
  EXPECT_EQ(d.serial, Item(2));
  EXPECT_EQ(d.containerSerial, Item(1));
  EXPECT_NE(d.Container(), nullptr);
  ASSERT_EQ(sent_.size(), 1u);
  // The packet is the id 0x07, the serial 0x40000002 with its high byte first, then the amount 1
  // in two bytes.
  EXPECT_EQ(sent_[0], (std::vector<uint8_t>{0x07, 0x40, 0, 0, 2, 0, 1}));
  EXPECT_TRUE(CObjectManager::DragInProgress());

  GetObjectBySerial(Item(1))->Release();  // the server deletes the container
  // The record keeps the container's serial and looks the object up on each call. A stored pointer
  // would dangle after the release above, while the lookup gives null.
  EXPECT_EQ(d.Container(), nullptr);      // the rejection finds nothing to put it back into
}

TEST_F(WorldTest, PickingUpAStackAsksForTheAmountUnlessOneIsGiven) {
  MakePlayer(Mob(1), 1000, 1000);
  CDynamicObj* coins = Move(Item(1), tile::kCoins, 1001, 1000, 0, 10);
  CGump* asked = nullptr;
  // This hook stands in for the amount window. It has to return the window it opened, because
  // GetObject works on with that result.
  WorldActions().openStackGump = [&](CObj*) {
    asked = new CGump(0, 0, nullptr, nullptr, 0, 40, 20);
    asked->AddGump(nullptr);
    return asked;
  };
  CObjectManager::GetObject(coins, 0);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->pressX, 20);
  // Asking for the amount commits nothing: the stack stays in the world and no packet goes out
  // until an amount is given.
  EXPECT_TRUE(IsLiveObject(coins));
  EXPECT_TRUE(sent_.empty());

  // A given amount skips the question. The whole stack object is released even though only 3 of
  // the 10 are taken.
  CObjectManager::GetObject(coins, 3);
  EXPECT_FALSE(IsLiveObject(coins));
  ASSERT_EQ(sent_.size(), 1u);
  // Bytes 5 and 6 carry the amount with the high byte first, so 3 is sent as 0, 3.
  EXPECT_EQ(sent_[0][5], 0);
  EXPECT_EQ(sent_[0][6], 3);
  EXPECT_EQ(CObjectManager::DraggedItem().amount, 3);

  // With no hook there is no window for the stack of 10, and the pick-up has to report that in the
  // log and not use a null window.
  WorldActions().openStackGump = nullptr;
  CDynamicObj* more = Move(Item(2), tile::kCoins, 1001, 1000, 0, 10);
  lines_.clear();
  CObjectManager::GetObject(more, 0);
  EXPECT_TRUE(Logged("Prevented client crash by testing for return value"));
}

TEST_F(WorldTest, UsingAndLabellingObjects) {
  CDynamicObj* book = Move(Item(1), tile::kBook, 1000, 1000);
  UseObject(book);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0], (std::vector<uint8_t>{0x06, 0x40, 0, 0, 1}));
  EXPECT_EQ(LastUsedObjectSerial(), Item(1));

  std::vector<std::pair<std::string, int>> commands;
  WorldActions().startTargetedCommand = [&](const char* c, int kind) { commands.emplace_back(c, kind); };
  // Changing the graphic in place is enough, because UseObject chooses its action from the graphic
  // at the moment of use.
  book->graphic = 3827;
  UseObject(book);
  EXPECT_EQ(commands, (std::vector<std::pair<std::string, int>>{{"scroll", 1}}));
  // The count is still 1 from the first use, so the scroll started a targeted command in place of
  // a use packet.
  EXPECT_EQ(sent_.size(), 1u);

  // The hook knows a single number, 1020000 plus the wall's graphic. A label that asked for any
  // other number would read "?" and fail the text check below.
  WorldActions().localizedString = [](uint32_t n) { return n == 1020000u + tile::kWall ? u"wall" : u"?"; };
  CObj* wall = NewStaticObj(tile::kWall);
  wall->PlaceInWorld(1000, 1001, 0);
  ShowObjectLabel(wall);
  ASSERT_NE(wall->barks, nullptr);
  EXPECT_EQ(wall->barks->hue, 995);
  EXPECT_EQ(wall->barks->wideText, u"wall");
  ShowObjectLabel(book);  // server objects: the server answers the click
  EXPECT_EQ(book->barks, nullptr);
}

TEST_F(WorldTest, SavedBarksReturnWithinFourSecondsOnly) {
  CDynamicObj* o = Move(Item(1), tile::kBook, 1000, 1000);
  o->AddBark("first", 5, 3, 0, 0);
  o->AddBark("second", 6, 3, 0, 0);
  // The barks are saved before the release, while the object still holds them. They come back
  // through the serial, since the object created later is a new one.
  CObjectManager::SaveBarks(o);
  o->Release();
  EXPECT_EQ(CObjectManager::SavedBarkCount(), 2u);
  // Each call ages the saved barks by one second. Four calls keep them and the five further down
  // drop them, which pins the limit from both sides.
  for (int s = 0; s < 4; ++s) CObjectManager::AgeSavedBarks();
  CDynamicObj* back = Move(Item(1), tile::kBook, 1000, 1000);
  std::vector<std::string> texts;
  for (CBarkGump* b = back->barks; b; b = b->nextBark) texts.push_back(b->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"second", "first"}));
  // Giving the barks back also takes them out of the store, so a later object with this serial
  // can't receive them a second time.
  EXPECT_EQ(CObjectManager::SavedBarkCount(), 0u);

  CObjectManager::SaveBarks(back);
  back->Release();
  for (int s = 0; s < 5; ++s) CObjectManager::AgeSavedBarks();
  EXPECT_EQ(CObjectManager::SavedBarkCount(), 0u);
  EXPECT_EQ(Move(Item(1), tile::kBook, 1000, 1000)->barks, nullptr);
}

TEST_F(WorldTest, TheMovementPassSurvivesADyingMobileReleasingItsWornItems) {
  // The worn items are older than the mobile, so they follow it in the serial list: the pass's
  // next object is one of them when the mobile goes.
  std::vector<CDynamicObj*> worn;
  for (uint32_t i = 0; i < 5; ++i) worn.push_back(Move(Item(100 + i), tile::kBook, 1000, 1000));
  auto* m = static_cast<CMobile*>(Move(Mob(7), 400, 1001, 1001));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(worn[static_cast<std::size_t>(i)]->EquipOn(m, i + 1));
  // This guards the setup. The newest object comes first in the serial list, so the last item
  // created follows the mobile directly. If that order changed, the pass would no longer have a
  // worn item as its next object and the test would pass without trying the case.
  ASSERT_EQ(SerialList::Next(m), worn[4]);
  m->Die(0, 1);
  Move(Mob(7) | 0x80000000u, 400, 1002, 1001);  // a step: the pass stops the action, the mobile goes
  CObjectManager::UpdateMovement();
  EXPECT_FALSE(IsLiveObject(m));
  for (CDynamicObj* w : worn) EXPECT_FALSE(IsLiveObject(w));
  ExpectWorldConsistent("after the dying mobile");

  // The same when the mobile leaves the view range.
  worn.clear();
  for (uint32_t i = 0; i < 3; ++i) worn.push_back(Move(Item(200 + i), tile::kBook, 1000, 1000));
  auto* far = static_cast<CMobile*>(Move(Mob(8), 400, 1001, 1001));
  for (int i = 0; i < 3; ++i) worn[static_cast<std::size_t>(i)]->EquipOn(far, i + 3);
  // The mobile is now 1100 - 1001 = 99 cells from the centre, far past the range of 18. The pass
  // has to release it and the three items it wears.
  MapManager::SetCenter(1100, 1000, 0, 0);
  CObjectManager::UpdateMovement();
  EXPECT_FALSE(IsLiveObject(far));
  EXPECT_EQ(Lists().serial.Count(), 0u);
  ExpectWorldConsistent("after the mobile out of range");
}

TEST_F(WorldTest, PartyMembersOutOfViewStayButLeaveTheWorld) {
  CDynamicObj* friendly = Move(Mob(9), 400, 1010, 1000);
  Party().slots[0].serial = Mob(9);
  // The stranger stands one row from the party member and at the same 90 cells from the new
  // centre, so the party slot alone accounts for the different outcome.
  CDynamicObj* stranger = Move(Mob(10), 400, 1010, 1001);
  MapManager::SetCenter(1100, 1000, 0, 0);
  CObjectManager::UpdateMovement();
  EXPECT_TRUE(IsLiveObject(friendly));
  EXPECT_EQ(friendly->visible, 0);
  EXPECT_EQ(friendly->outOfWorld, 1);
  EXPECT_FALSE(IsLiveObject(stranger));
  ExpectWorldConsistent("party member kept");
}

TEST_F(WorldTest, TenThousandObjectsAreBuiltAndTornDownWithoutALeak) {
  // The registry may already hold entries, so the later checks compare with this size and not with
  // zero.
  std::size_t before = PointerRegistry::Instance().Size();
  uint32_t n = 0;
  // The coordinates run from 982 to 1018, the 37 by 37 cells in view around 1000, so no object is
  // released on arrival. The second remainder wraps the rows: 6000 items over 1369 cells put four
  // or five on each.
  for (int i = 0; i < 6000; ++i) Move(Item(++n), tile::kBook, 982 + i % 37, 982 + (i / 37) % 37, i % 20);
  for (int i = 0; i < 1000; ++i) Move(Item(++n), tile::kBackpack, 982 + i % 37, 982 + i / 37 % 37);
  // The first loop used serials 1 to 6000, so the backpacks have 6001 to 7000 and each gets one
  // stack of coins. Changing the count or order of the loops above breaks this match.
  for (uint32_t c = 0; c < 1000; ++c) PutIn(Item(++n), tile::kCoins, Item(6001 + c), 5, 5, 20);
  for (int i = 0; i < 1000; ++i) Move(Mob(++n), 400, 982 + i % 37, 982 + i / 37 % 37);
  for (int i = 0; i < 1000; ++i) {
    CObj* s = NewStaticObj(tile::kWall);
    s->PlaceInWorld(982 + i % 37, 982 + i / 37 % 37, 0);
  }
  // The sum is 6000 books, 1000 backpacks, 1000 stacks, 1000 mobiles and 1000 walls. An exact
  // match shows that none was refused or replaced.
  EXPECT_EQ(PointerRegistry::Instance().Size() - before, 10000u);
  ExpectWorldConsistent("ten thousand");
  CObjectManager::UpdateMovement();
  CObjectManager::ResetForTests();
  EXPECT_EQ(PointerRegistry::Instance().Size(), before);
  EXPECT_EQ(Lists().serial.Count(), 0u);
  EXPECT_EQ(Lists().world.Count(), 0u);
  for (int r = 0; r < kDrawGridSize; ++r)
    for (int c = 0; c < kDrawGridSize; ++c) EXPECT_EQ(DrawMap().table[r][c], nullptr);
}

}  // namespace
}  // namespace worldtest

namespace worldtest {
namespace {

TEST_F(WorldTest, AWallBetweenTheItemAndThePlayersHeadStopsThePickUp) {
  MakePlayer(Mob(1), 1000, 1000);
  // The book is exactly 3 cells away, within reach, so the wall at 1002 is the only thing that can
  // stop the pick-up.
  CDynamicObj* book = Move(Item(2), tile::kBook, 1003, 1000);
  CObj* wall = NewStaticObj(tile::kWall);
  wall->PlaceInWorld(1002, 1000, 0);
  EXPECT_FALSE(book->IsReachable());
  CObjectManager::GetObject(book, 0);
  // A refused pick-up must change nothing: the item stays live and the server hears nothing. Once
  // the wall is gone the same book is reachable again.
  EXPECT_TRUE(IsLiveObject(book));
  EXPECT_TRUE(sent_.empty());
  wall->Release();
  EXPECT_TRUE(book->IsReachable());
  EXPECT_FALSE(Move(Item(3), tile::kBook, 1004, 1000)->IsReachable());  // farther than 3
}

TEST_F(WorldTest, AMobileThatTakesFlag0x80LosesEveryWindowItOwns) {
  MakePlayer(Mob(1), 1000, 1000);
  CDynamicObj* mobile = Move(Mob(2), 400, 1001, 1000);
  auto window = [](CObj* owner) {
    auto* g = new CGump(0, 0, nullptr, owner, 0, 10, 10);
    g->AddGump(nullptr);
    return g;
  };
  CGump* status = window(mobile);
  // The window without an owner is opened between the two owned ones, so closing has to pass over
  // it and still find the other.
  CGump* unrelated = window(nullptr);
  CGump* paperdoll = window(mobile);
  SetObjectFlags(mobile, 0x80);
  // The closed windows are freed memory by now, so they are only looked up by address in the
  // registry.
  EXPECT_FALSE(PointerRegistry::Instance().Contains(status));
  EXPECT_FALSE(PointerRegistry::Instance().Contains(paperdoll));
  EXPECT_TRUE(PointerRegistry::Instance().Contains(unrelated));

  CGump* later = window(mobile);
  // Windows close when the flag goes from clear to set. Repeating it changes nothing, so a window
  // opened in the meantime stays.
  SetObjectFlags(mobile, 0x80);  // the flag was set already
  EXPECT_TRUE(PointerRegistry::Instance().Contains(later));
  CGump* playersOwn = window(ThePlayer());
  SetObjectFlags(ThePlayer(), 0x80);  // never the player's
  EXPECT_TRUE(PointerRegistry::Instance().Contains(playersOwn));
}

}  // namespace
}  // namespace worldtest
