// Where a drop goes: one table of the places an item in hand can be released over, each with the
// exact drop (0x08) or wear (0x13) request it sends, or the refusal sound with the item still in
// hand.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "gump/gump_manager.h"
#include "tests/windows/item_window_fixture.h"
#include "windows/container_gump.h"
#include "windows/drag_gump.h"
#include "windows/paperdoll_gump.h"
#include "windows/trade_gump.h"
#include "world/container_obj.h"
#include "world/land_tiles.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/tile_data.h"

namespace itemtest {
namespace {

// Puts an item from the backpack into the hand, moves it over a place and releases it, then checks
// the exact bytes sent, the sounds played and whether the drag window is still open. The fixture
// supplies tile data and window pictures, and each place sets up what the release will find. One
// loop runs the whole table on a single fixture, so it has to clear windows, world objects and
// picks between cases. The remaining tests cover a release over nothing, an empty hand, the
// paperdoll preview and the right button passing through to the game view.
constexpr uint32_t kHeld = Item(0x200);
constexpr uint16_t kShirt = 5399;
constexpr uint16_t kWall = 100, kFloor = 105, kRug = 104, kCrate = 101;
// Fills the container field of a drop request when the item lands in the world at x, y, z rather
// than in or on an object.
constexpr uint32_t kGround = 0xFFFFFFFF;
constexpr int kDollX = 300, kDollY = 40;

class DragDropTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    view = AddGameView();
    ItemTileData* shirt = MutableItemTile(kShirt);
    shirt->flags = 0x400000;
    // This 5 comes back as the layer: the wear request and the doll's previewLayer are both
    // checked against it.
    shirt->quality = 5;
    // 405 here and 422 for the bag match pictures 50405 and 50422 below, each being 50000 plus the
    // value.
    shirt->extra1 = 405;
    MutableItemTile(kBagGraphic)->extra1 = 422;
    PutItemArt(kShirt, 10, 10);
    // The doll is 262 x 324, so a point 100 pixels in on both axes lies on it, yet well clear of
    // the 30 x 30 backpack picture.
    PutGump(2000, 262, 324, 0x0421);
    PutGump(50405, 40, 40, 0x0842);
    PutGump(50422, 30, 30, 0x0C63);
  }
  void TearDown() override {
    // The fixture owns the land tiles. They live until the test ends, so a case may drop its
    // pointers from pickSequence without freeing anything.
    for (CDrawItem* l : lands) delete l;
    ItemWindowTest::TearDown();
  }

  // Takes an item of the graphic into the hand from the backpack.
  void Hold(uint16_t graphic, uint16_t amount = 1) {
    CDynamicObj* item = PutItem(kHeld, graphic, kBackpack, 100, 100, amount);
    // A fatal assertion leaves only this helper; the calling test carries on, so a failed pick-up
    // also shows up as later failures.
    ASSERT_NE(item, nullptr);
    CObjectManager::GetObject(item, amount);
    ASSERT_NE(TheDragGump(), nullptr);
    // Discards whatever the pick-up sent, so that the next TakeSent holds only what the release
    // caused.
    TakeSent();
  }
  CDrawItem* Land(int x, int y, int z) {
    auto* land = new CFlatLandTile();
    land->Init(3, x, y, z);
    lands.push_back(land);
    return land;
  }
  CPaperdollGump* OwnDoll() {
    auto* doll = new CPaperdollGump(kDollX, kDollY, player, "", 0);
    doll->AddGump(nullptr);
    return doll;
  }
  // Moves the hand to (x, y), then releases it there.
  void DropAt(int x, int y) {
    h.Move(x, y);
    // The clock step lets the hand settle at the new point before the release; the preview test
    // sees the doll's preview change on such a step.
    h.Tick(10);
    h.Release(x, y);
  }

  FakeGameView* view = nullptr;
  std::vector<CDrawItem*> lands;
};

// The expected bytes are computed when the table is built, but place runs later, with the item
// already in hand. The bytes can therefore use only serials and positions fixed in advance.
struct DropCase {
  const char* name;
  uint16_t held;
  uint16_t amount;
  // Makes the place and answers the screen point to release at.
  std::function<std::pair<int, int>()> place;
  std::optional<Bytes> sent;  // none: the refusal sound, the item in hand
};

// Adds nothing to the fixture; it gives the table a suite name of its own, so it can be run by
// itself.
class DropTable : public DragDropTest {};

TEST_F(DropTable, EveryPlaceSendsItsRequestOrRefuses) {
  const std::vector<DropCase> cases = {
      {"a mobile", kBookGraphic, 1,
       [this] {
         picked = Move(Mob(5), 400, 1001, 1000);
         return std::pair{320, 240};
       },
       DropBytes(kHeld, 0xFFFF, 0xFFFF, 0, Mob(5))},
      {"a container on the ground", kBookGraphic, 1,
       [this] {
         picked = Move(Item(0x300), kCrate, 1001, 1001);
         return std::pair{320, 240};
       },
       DropBytes(kHeld, 0xFFFF, 0xFFFF, 0, Item(0x300))},
      {"a stack of the same bread", kBreadGraphic, 2,
       [this] {
         // A merge names the stack's serial and also its cell, (1001, 999, 0), where a container
         // or a mobile gets 0xFFFF for x and y.
         picked = Move(Item(0x301), kBreadGraphic, 1001, 999, 0, 4);
         return std::pair{320, 240};
       },
       DropBytes(kHeld, 1001, 999, 0, Item(0x301))},
      {"a surface", kBookGraphic, 1,
       [this] {
         // The request takes its height from the surface: the floor lies at z 7, so 7 is sent.
         picked = Move(Item(0x302), kFloor, 1002, 1000, 7);
         return std::pair{320, 240};
       },
       DropBytes(kHeld, 1002, 1000, 7, kGround)},
      {"land 3 cells away", kBookGraphic, 1,
       [this] {
         // Three cells off on both axes from (1000, 1000) is still in reach, so the larger axis
         // counts and not the sum of 6.
         pickSequence = {nullptr, Land(1003, 997, 5)};
         return std::pair{320, 240};
       },
       DropBytes(kHeld, 1003, 997, 5, kGround)},
      {"land 4 cells away", kBookGraphic, 1,
       [this] {
         pickSequence = {nullptr, Land(1004, 1000, 0)};
         return std::pair{320, 240};
       },
       std::nullopt},
      {"a wall on the line", kBookGraphic, 1,
       [this] {
         // The wall at x 1001 stands between the player's cell and the land at x 1002, which is
         // near enough to be accepted otherwise.
         Move(Item(0x303), kWall, 1001, 1000);
         pickSequence = {nullptr, Land(1002, 1000, 0)};
         return std::pair{320, 240};
       },
       std::nullopt},
      {"an impassable item below", kBookGraphic, 1,
       [this] {
         // Wall and rug share a cell, at z 0 and z 20. The rug is what gets picked, yet the wall
         // beneath it decides the refusal.
         Move(Item(0x304), kWall, 1001, 1001, 0);
         pickSequence = {nullptr, Move(Item(0x305), kRug, 1001, 1001, 20)};
         return std::pair{320, 240};
       },
       std::nullopt},
      {"a wall itself", kBookGraphic, 1,
       [this] {
         picked = Move(Item(0x306), kWall, 1001, 1001);
         return std::pair{320, 240};
       },
       std::nullopt},
      {"the partner's trade pane", kBookGraphic, 1,
       [this] {
         CDynamicObj* partner = Move(Mob(6), 400, 1001, 1000);
         auto* own = new CContainerObj(Item(0x310), kBagGraphic, 0, true);
         own->EquipOn(player, 27);
         PutItem(Item(0x311), kBagGraphic, Mob(6), 0, 0);
         PutGump(2150, 400, 300, 0x1234);
         PutGump(82, 110, 62, 0x2345);
         auto* trade = new CTradeGump(partner, Item(0x310), Item(0x311), "Partner");
         trade->AddGump(nullptr);
         // 20 pixels inside the pane whose corner is at (192, 71).
         return std::pair{192 + 20, 71 + 20};
       },
       std::nullopt},
      {"the paperdoll previewing the shirt", kShirt, 1,
       [this] {
         OwnDoll();
         return std::pair{kDollX + 100, kDollY + 100};
       },
       EquipBytes(kHeld, 5, kPlayer)},
      {"the backpack on the paperdoll", kBookGraphic, 1,
       [this] {
         OwnDoll();
         // 5 pixels inside the backpack picture, which sits at (8, 19) on the doll.
         return std::pair{kDollX + 8 + 5, kDollY + 19 + 5};
       },
       DropBytes(kHeld, 0xFFFF, 0xFFFF, 0, kBackpack)},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.held, c.amount);
    const auto [x, y] = c.place();
    // Cleared after the place is made, so sounds from the pick-up or the setup do not count.
    // Packets are not drained here: a place that sends one fails its case.
    sounds.clear();
    DropAt(x, y);
    if (c.sent) {
      EXPECT_EQ(TakeSent(), std::vector<Bytes>{*c.sent});
      EXPECT_TRUE(sounds.empty());
      EXPECT_EQ(TheDragGump(), nullptr);
    } else {
      EXPECT_TRUE(TakeSent().empty());
      EXPECT_EQ(sounds, std::vector<int>{81});
      EXPECT_NE(TheDragGump(), nullptr) << "the item stays in hand";
    }
    // A fresh place for the next case.
    CGumpManager::CloseAllGumps();
    // CloseAllGumps took the old view as well, and the world cases need one under (320, 240).
    view = AddGameView();
    // After a refusal the item was still in hand, so the flag is reset before the next Hold.
    CObjectManager::DragInProgress() = false;
    // A case creates only some of these serials, hence the null check. A wall left behind could
    // block a later case.
    for (uint32_t s : {Mob(5), Mob(6), Item(0x300), Item(0x301), Item(0x302), Item(0x303), Item(0x304), Item(0x305),
                       Item(0x306), Item(0x310)})
      if (CDynamicObj* o = GetObjectBySerial(s)) o->Release();
    // Both may still point at objects released just above.
    picked = nullptr;
    pickSequence.clear();
  }
}

TEST_F(DragDropTest, OverNoDropTargetTheItemStaysWithoutASound) {
  Hold(kBookGraphic);
  // With the view gone nothing at (320, 240) takes drops. That differs from a refusal, which plays
  // sound 81. The view pointer dangles from here on.
  delete view;
  DropAt(320, 240);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_TRUE(sounds.empty());
  EXPECT_NE(TheDragGump(), nullptr);
}

TEST_F(DragDropTest, NothingInHandClosesOverTheGameViewOnly) {
  // The constructor alone makes this the current drag window, with no item and no AddGump call.
  auto* hand = new CDragGump();
  ASSERT_EQ(TheDragGump(), hand);
  DropAt(320, 240);
  EXPECT_EQ(TheDragGump(), nullptr);
  EXPECT_TRUE(TakeSent().empty());
}

// A wearable item over a paperdoll with its layer free shows there; leaving takes it away.
TEST_F(DragDropTest, PreviewFollowsTheHand) {
  CPaperdollGump* doll = OwnDoll();
  Hold(kShirt);
  h.Move(kDollX + 100, kDollY + 100);
  h.Tick(10);
  EXPECT_EQ(TheDragGump()->Previewed(), doll);
  EXPECT_EQ(doll->previewLayer, 5);
  // (20, 20) is left of and above the doll at (300, 40), so the next tick must drop the preview.
  h.Move(20, 20);
  h.Tick(10);
  EXPECT_EQ(TheDragGump()->Previewed(), nullptr);
  EXPECT_EQ(doll->previewLayer, -1);

  Hold(kBookGraphic);
  // The same point that previewed the shirt, so only the item makes the difference.
  h.Move(kDollX + 100, kDollY + 100);
  h.Tick(10);
  EXPECT_EQ(TheDragGump()->Previewed(), nullptr) << "a book is not worn";
}

// The right button held over the game view walks on: presses, drags and ticks reach the view.
TEST_F(DragDropTest, TheGameViewGetsTheRightButtonAndTheTicks) {
  Hold(kBookGraphic);
  // Ticks may already have been counted during setup, so the check is for growth and not for a
  // fixed number.
  const int ticks = view->ticks;
  h.RPress(320, 240);
  h.Move(330, 240);
  h.Tick(10);
  h.RRelease(330, 240);
  EXPECT_EQ(view->rightPresses, 1);
  EXPECT_EQ(view->rightReleases, 1);
  EXPECT_GE(view->drags, 1);
  EXPECT_GT(view->ticks, ticks);
}

}  // namespace
}  // namespace itemtest
