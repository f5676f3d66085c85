// The player walks across the sample island against the local test shard: over the bridge and not
// through the river, into the house through its doorway and not through its walls, up the stair to
// the loft, down again and up the hill, every step sent, acknowledged and shown, with the map
// centre, the shard's position and the view in step after each one.
#include "net/dispatch_table.h"
#include "tests/world/walk_shard_fixture.h"
#include "tools/sampledata/lib/map_writer.h"
#include "world/land_tiles.h"
#include "world/player_movement.h"
#include "world/view_scroll.h"

namespace worldtest {
namespace {

namespace island = sampledata::island;
enum Dir { N, NE, E, SE, S, SW, W, NW };

class IslandWalkTest : public WalkShardTest {
 protected:
  // Presses a walking key until the player has stepped `count` cells in `direction` (a first press
  // in a new direction only turns). A step that is refused stops the leg.
  int Walk(int direction, int count) {
    int moved = 0;
    for (int presses = 0; moved < count && presses < 2 * count + 2; ++presses) {
      const int x = player_->locX, y = player_->locY;
      if (!Step(direction)) break;
      if (player_->locX != x || player_->locY != y) ++moved;
      ExpectInStep();
    }
    return moved;
  }
  // Facing `direction` already, the next step is refused: nothing is sent, nothing moves.
  void ExpectBlocked(int direction, const char* what) {
    SCOPED_TRACE(what);
    if ((player_->direction & 7) != direction) {
      ASSERT_TRUE(Step(direction)) << "the turn";
    }
    const std::size_t sent = shard_.Walk().Requests().size();
    const int x = player_->locX, y = player_->locY;
    EXPECT_FALSE(RequestWalkStep(direction + 1, 0, true));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(shard_.Walk().Requests().size(), sent);
    EXPECT_EQ(player_->locX, x);
    EXPECT_EQ(player_->locY, y);
  }
  void ExpectInStep() {
    const WalkState& w = PlayerWalk();
    ASSERT_EQ(w.length, 0);
    EXPECT_EQ(player_->locX, MapManager::CenterX());
    EXPECT_EQ(player_->locY, MapManager::CenterY());
    EXPECT_EQ(player_->z, MapManager::CenterZ());
    EXPECT_EQ(player_->locX, shard_.Walk().X());
    EXPECT_EQ(player_->locY, shard_.Walk().Y());
    // The view is centred on the player standing on its cell.
    EXPECT_EQ(TheViewScroll().x, (player_->locX - player_->locY + 6144) * 22 - 320 + 1);
    EXPECT_EQ(TheViewScroll().y, (player_->locX + player_->locY) * 22 - player_->drawZ * 4 - 240 + 23);
  }
  void ExpectAt(int x, int y, int z) {
    EXPECT_EQ(player_->locX, x);
    EXPECT_EQ(player_->locY, y);
    EXPECT_EQ(player_->z, z);
  }
};

TEST_F(IslandWalkTest, AcrossTheIslandIntoTheHouseUpTheStairAndOntoTheHill) {
  UseSampleInstallation();
  Connect(island::kHouseWest - 4, island::kBridgeY, 0, W);  // (1000, 1000), on the path
  ASSERT_EQ(MapManager::GetLandTile(island::kRiverX, island::kBridgeY), sampledata::kLandWater);

  // West over the bridge, standing on its planks above the river, and back.
  EXPECT_EQ(Walk(W, 9), 9);
  ExpectAt(island::kRiverX + 1, island::kBridgeY, 0);
  EXPECT_EQ(Walk(W, 5), 5);
  ExpectAt(986, island::kBridgeY, 0);
  EXPECT_EQ(Walk(E, 6), 6);
  // South of the bridge the river stops the player.
  EXPECT_EQ(Walk(S, 4), 4);
  ExpectBlocked(W, "the river");
  EXPECT_EQ(Walk(N, 4), 4);

  // East along the path to the house's west wall, which stops the player.
  EXPECT_EQ(Walk(E, island::kHouseWest - 1 - 992), island::kHouseWest - 1 - 992);
  ExpectAt(island::kHouseWest - 1, island::kBridgeY, 0);
  ExpectBlocked(E, "the west wall");
  // In through the doorway and across the room to the east wall.
  EXPECT_EQ(Walk(N, 1), 1);
  EXPECT_EQ(Walk(E, 7), 6);
  ExpectAt(island::kHouseWest + island::kHouseSize - 2, island::kDoorY, 0);
  ExpectBlocked(E, "the east wall");

  // Up the stair along the north wall to the loft, 5 higher each step.
  EXPECT_EQ(Walk(W, 4), 4);
  EXPECT_EQ(Walk(N, 2), 2);
  ExpectAt(island::kStairFirstX, island::kStairY, 5);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(Walk(E, 1), 1);
    ExpectAt(island::kStairFirstX + i, island::kStairY, 5 + 5 * i);
  }
  EXPECT_EQ(Walk(E, 1), 1);
  ExpectAt(island::kLoftX, island::kStairY, 20);
  ExpectBlocked(E, "the east wall beside the loft");
  // Off the loft's south edge: a drop of 20 to the floor (without a cry).
  EXPECT_EQ(Walk(S, 2), 2);
  ExpectAt(island::kLoftX, island::kStairY + 2, 0);
  EXPECT_EQ(player_->barks, nullptr);

  // Out through the doorway and up the hill in the south-east, over sloped land.
  EXPECT_EQ(Walk(W, 6), 6);
  ExpectAt(island::kHouseWest - 1, island::kDoorY, 0);
  EXPECT_EQ(Walk(S, 7), 7);
  EXPECT_EQ(Walk(E, 8), 8);
  int lastZ = player_->z;
  int sloped = 0;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Walk(SE, 1), 1);
    EXPECT_GT(player_->z, lastZ) << "uphill";
    lastZ = player_->z;
    CDrawItem* land = nullptr;
    for (CDrawItem* n = GetDrawCellHead(player_->locX, player_->locY); n; n = n->nextDraw)
      if (n->IsLandTile()) land = n;
    ASSERT_NE(land, nullptr);
    if (land->IsSlopedLandTile()) ++sloped;
  }
  EXPECT_EQ(sloped, 5);
  EXPECT_EQ(Walk(S, 3), 3);
  ExpectAt(island::kHillX, island::kHillY, player_->z);
  EXPECT_GE(player_->z, 12);

  EXPECT_EQ(shard_.CountReceived(0x22), 0u) << "never out of step";
  EXPECT_EQ(PlayerWalk().blocked, 0);
  ExpectWorldConsistent("after the walk");
}

// The shard switches the map-block check on: every island block the client reads whose digest is
// not the expected one is reported once, and only those, by the rule both sides share.
void EnableMapCheckStandIn(PacketBytes) { MapManager::EnableMapCheck(); }

TEST_F(IslandWalkTest, TheShardSwitchesTheMapCheckOnAndEveryReportKeepsTheSharedRule) {
  UseSampleInstallation();
  if (!PacketHandlerFor(0xC6)) SetPacketHandler(0xC6, &EnableMapCheckStandIn);
  Connect(island::kHouseWest - 4, island::kBridgeY, 0, W);
  testshard::Connection& c = *shard_.Connections()[0];
  c.Queue(testshard::MakeMapCheckEnable());
  c.Flush();
  ASSERT_TRUE(Pump([] { return MapManager::MapCheckEnabled(); }));
  EXPECT_EQ(Walk(W, 9), 9);
  PurgeDrawMap();  // the land window is read again, block by block
  MapManager::LoadLandWindow();
  ASSERT_TRUE(Pump([&] { return !shard_.MapCheck().Reported().empty(); }));
  int passes = 0;
  Pump([&] { return ++passes == 50; });  // whatever else is on its way
  EXPECT_EQ(shard_.MapCheck().Wrong(), 0);
  EXPECT_GT(shard_.MapCheck().Reported().size(), 5u);
  for (uint32_t block : shard_.MapCheck().Reported()) {
    EXPECT_GE(block / 512, 120u);
    EXPECT_LE(block / 512, 130u) << "an island block";
  }
}

}  // namespace
}  // namespace worldtest
