// The movement rules on a small built world: a wall, a stair, low ceilings and ledges, mobiles, and
// the step choice of the walk queue (the diagonal that falls back to a side, the turn).
#include "core/app.h"
#include "tests/world/map_fixture.h"
#include "world/player_movement.h"

namespace worldtest {
namespace {


class MovementTest : public MapTest {
 protected:
  // Flat land around (1000, 1000), with the fixtures east of it along y 1000.
  void Build() { player_ = FlatLandWithPlayer(); }
  CDynamicObj* Put(uint16_t graphic, int x, int y, int z) { return Move(Item(++serial_), graphic, x, y, z); }

  CPlayerMobile* player_ = nullptr;
  uint32_t serial_ = 100;
};

TEST_F(MovementTest, CanMoveToTable) {
  Build();
  Put(tile::kWall, 1002, 1000, 0);
  Put(tile::kStair, 1004, 1000, 0);  // top 5
  Put(tile::kStair, 1005, 1000, 5);  // top 10
  Put(tile::kStair, 1007, 1000, 5);  // a second step with no first one before it
  Put(tile::kWall, 1009, 1000, 15);  // a ceiling 15 above the land
  Put(tile::kWall, 1011, 1000, 16);  // and one 16 above
  Put(tile::kWoodFloor, 1013, 1000, 2);  // a ledge 2 up with 15 of room under the wall above
  Put(tile::kWall, 1013, 1000, 17);
  Put(tile::kWoodFloor, 1015, 1000, 2);  // the same ledge with 16 of room
  Put(tile::kWall, 1015, 1000, 18);
  Put(tile::kWoodFloor, 1017, 1000, 3);  // a ledge above the climb (2)
  const struct {
    int x, y, z, dir;
    bool possible;
    int newZ;
    const char* what;
  } cases[] = {
      {1001, 1000, 0, 2, true, 0, "open land"},
      {1002, 1000, 0, 2, false, 0, "a wall"},
      {1004, 1000, 0, 2, true, 5, "the first step of the stair"},
      {1005, 1000, 5, 2, true, 10, "up the stair"},
      {1004, 1000, 10, 6, true, 5, "down the stair"},
      {1007, 1000, 0, 2, false, 0, "a second step from the land"},
      {1009, 1000, 0, 2, false, 0, "headroom 15"},
      {1011, 1000, 0, 2, true, 0, "headroom 16"},
      {1013, 1000, 0, 2, false, 0, "a ledge with headroom 15"},
      {1015, 1000, 0, 2, true, 2, "a ledge with headroom 16"},
      {1017, 1000, 0, 2, false, 0, "a ledge out of reach, too low to pass under"},
      {1000, 999, 0, 0, true, 0, "north"},
  };
  for (const auto& c : cases) {
    int32_t z = -99;
    EXPECT_EQ(CanMoveTo(c.x, c.y, c.z, c.dir, &z), c.possible) << c.what;
    if (c.possible) {
      EXPECT_EQ(z, c.newZ) << c.what;
    }
  }
}

TEST_F(MovementTest, StandingOnAStairRaisesTheClimb) {
  Build();
  Put(tile::kStair, 1004, 1000, 0);
  const StandingHeights onLand = GetStandingHeights(1005, 1000, 0, 2, 0);
  EXPECT_EQ(onLand.floor, 0);
  EXPECT_EQ(onLand.climb, 2);
  // Standing on the stair's top (5) from its z (0) the climb reaches its z + height + 2.
  const StandingHeights onStair = GetStandingHeights(1005, 1000, 5, 2, 0);
  EXPECT_EQ(onStair.floor, 0);
  EXPECT_EQ(onStair.climb, 12);
}

TEST_F(MovementTest, MobilesBlockOnFacetZeroUnlessStaminaIsFull) {
  Build();
  Move(Mob(50), 400, 1001, 1000, 0);
  player_->stamina = 5;
  player_->maxStamina = 10;
  int32_t z = 0;
  EXPECT_FALSE(CanMoveTo(1001, 1000, 0, 2, &z));
  player_->stamina = 10;
  EXPECT_TRUE(CanMoveTo(1001, 1000, 0, 2, &z));
  player_->stamina = 5;
  CApp::Instance().currentFacet = 1;
  EXPECT_TRUE(CanMoveTo(1001, 1000, 0, 2, &z));
  CApp::Instance().currentFacet = 0;
  player_->graphic = 402;  // the alternative body walks through mobiles
  EXPECT_TRUE(CanMoveTo(1001, 1000, 0, 2, &z));
}

TEST_F(MovementTest, SurfaceListsSkipNoDrawLandAndGhostsPassDoors) {
  Build();
  Put(1682, 1003, 1000, 0);  // a door graphic: blocking for the living
  MutableItemTile(1682)->flags = TileFlag::Impassable;
  MutableItemTile(1682)->height = 20;
  SurfaceEntry e[kMaxSurfaceEntries];
  ASSERT_EQ(GetSurfaceList(e, 1003, 1000, 0), 2);
  EXPECT_EQ(e[0].flags, SurfaceFlag::Blocks) << "the door, topmost";
  EXPECT_EQ(e[1].flags, 7) << "land: blocks, surface and stair";
  EXPECT_EQ(GetSurfaceList(e, 1003, 1000, 1), 1) << "a ghost has no door left to bump into";
}

TEST_F(MovementTest, ADiagonalFallsBackToTheFreeSideOrTurns) {
  Build();
  // Four copies of the corner, 5 cells apart: the player steps south-east (3) from each.
  Put(tile::kWall, 1001, 1010, 0);   // (1000, 1010): the east side blocked
  Put(tile::kStair, 1000, 1011, 0);  // the south side a stair: the step ends at 5
  Put(tile::kWall, 1005, 1011, 0);   // (1005, 1010): the south side blocked
  Put(tile::kWall, 1011, 1010, 0);   // (1010, 1010): both sides blocked
  Put(tile::kWall, 1010, 1011, 0);
  const struct {
    int x, facing;
    bool possible;
    int direction, z;
  } cases[] = {
      {1000, 3, true, 4, 5}, {1005, 3, true, 2, 0}, {1010, 3, false, 3, 0}, {1010, 0, true, 3, 0},
      {1015, 3, true, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    MapManager::SetCenter(c.x, 1010, 0, 0);
    player_->MoveTo(c.x, 1010, 0);
    player_->direction = static_cast<uint8_t>(c.facing);
    int direction = 3;
    int32_t z = -1;
    EXPECT_EQ(GetStepZ(direction, true, &z), c.possible);
    EXPECT_EQ(direction, c.direction);
    if (c.possible) {
      EXPECT_EQ(z, c.z);
    }
  }
}

TEST_F(MovementTest, ABlockedStepIsATurnWhenTheFacingDiffers) {
  Build();
  Put(tile::kWall, 1001, 1000, 0);
  int direction = 2;
  int32_t z = 0;
  player_->direction = 2;
  EXPECT_FALSE(GetStepZ(direction, true, &z));
  player_->direction = 0;
  EXPECT_TRUE(GetStepZ(direction, true, &z));
  // Without the check only a turn is possible.
  direction = 0;
  EXPECT_FALSE(GetStepZ(direction, false, &z));
  direction = 6;
  EXPECT_TRUE(GetStepZ(direction, false, &z));
}

TEST(GetZValTest, HeightsOnALandCell) {
  const int8_t c[4] = {0, 4, 8, 2};  // diagonal 0: the middle is (4 + 2) / 2 = 3
  ASSERT_EQ(LandTileDiagonal(c), 0);
  EXPECT_EQ(GetZVal(c, 0, 0, 3), 3);
  const int edges[8] = {2, 4, 6, 8, 5, 2, 1, 0};
  for (int d = 0; d < 8; ++d) {
    EXPECT_EQ(GetZVal(c, 0, 2, d), edges[d]) << d;
    EXPECT_EQ(GetZVal(c, 0, 1, d), (3 + edges[d]) >> 1) << d;
  }
  EXPECT_EQ(GetZVal(c, 1, 0, 0), 4) << "diagonal 1: (0 + 8) / 2";
}

}  // namespace
}  // namespace worldtest
