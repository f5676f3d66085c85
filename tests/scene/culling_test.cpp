// Culling: the roof cut-off over the player and its flood over connected roofs, foliage groups in
// front of the player, the height cut, never-drawn tiles and mobiles wholly under a roof.
#include "render/dirty_rects.h"
#include "scene/culling.h"
#include "tests/scene/world_draw_fixture.h"
#include "world/land_tiles.h"

namespace rendertest {
namespace {

using worldtest::Mob;

constexpr uint16_t kCeiling = 1700;  // a floor one can stand on (surface)
constexpr uint16_t kRoof = 1701;     // a roof tile
constexpr uint16_t kWindow = 1702;   // flag 0x4: never a ceiling
constexpr uint16_t kPlain = 1703;

class CullingTest : public WorldDrawTest {
 protected:
  void SetUp() override {
    WorldDrawTest::SetUp();
    MutableItemTile(kCeiling)->flags = TileFlag::Surface;
    MutableItemTile(kRoof)->flags = kRoofTileFlag;
    MutableItemTile(kWindow)->flags = 0x4;
    player_ = MakePlayer(Mob(1), 1000, 1000, 0);
    TheDirtyRectList().fullRedraw = false;
  }
  CPlayerMobile* player_ = nullptr;
};

TEST_F(CullingTest, InTheOpenNothingIsCutAway) {
  CObj* high = PlaceStatic(kPlain, 1003, 1000, 100);  // high, but not over the player
  UpdateRoofCutoff();
  EXPECT_EQ(Culling().roofCutoff, kNoRoof);
  EXPECT_EQ(Culling().roofHeight, kNoRoof);
  EXPECT_EQ(high->IsCulled(), 0);
  EXPECT_FALSE(TheDirtyRectList().fullRedraw) << "nothing changed: no redraw";
}

TEST_F(CullingTest, ACeilingOverThePlayerCutsAwayEverythingAtOrAboveIt) {
  PlaceStatic(kCeiling, 1000, 1000, 20);
  CObj* below = PlaceStatic(kPlain, 1003, 1000, 19);
  CObj* at = PlaceStatic(kPlain, 1003, 1001, 20);
  CMobile* upstairs = PlaceMobile(Mob(2), 400, 1004, 1000, 25, 0);
  UpdateRoofCutoff();
  EXPECT_EQ(Culling().roofCutoff, 20);
  EXPECT_EQ(below->IsCulled(), 0);
  EXPECT_EQ(at->IsCulled(), 1);
  EXPECT_EQ(upstairs->IsCulled(), 1);
  EXPECT_TRUE(TheDirtyRectList().fullRedraw) << "a changed roof redraws the screen";
  TheDirtyRectList().fullRedraw = false;
  UpdateRoofCutoff();
  EXPECT_FALSE(TheDirtyRectList().fullRedraw) << "once";
}

TEST_F(CullingTest, WhatCountsAsACeiling) {
  struct Case {
    const char* what;
    uint16_t graphic;
    int x, y, z;
    int32_t wantCutoff, wantHeight;
  };
  const std::vector<Case> cases = {
      {"a floor 15 above", kCeiling, 1000, 1000, 15, 16, 15},  // lower than z + 16: cut at z + 16
      {"a floor 14 above", kCeiling, 1000, 1000, 14, kNoRoof, kNoRoof},
      {"a window over the player", kWindow, 1000, 1000, 30, kNoRoof, kNoRoof},
      {"a roof tile that is no surface, in the own cell", kRoof, 1000, 1000, 30, kNoRoof, kNoRoof},
      {"a roof tile 15 above, in front", kRoof, 1001, 1001, 15, 16, 15},
      {"a roof tile 14 above, in front", kRoof, 1001, 1001, 14, kNoRoof, kNoRoof},
      {"a floor in front", kCeiling, 1001, 1001, 30, kNoRoof, kNoRoof},
  };
  for (const Case& c : cases) {
    CObj* o = PlaceStatic(c.graphic, c.x, c.y, c.z);
    UpdateRoofCutoff();
    EXPECT_EQ(Culling().roofCutoff, c.wantCutoff) << c.what;
    EXPECT_EQ(Culling().roofHeight, c.wantHeight) << c.what;
    o->Release();
  }
}

TEST_F(CullingTest, TheFloodFollowsConnectedRoofsDownToTheLowest) {
  // In front of the player at 30; its west neighbour 3 lower (followed), from there a neighbour 5
  // lower (followed) and one 9 higher (not followed), and an unconnected low roof far away.
  PlaceStatic(kRoof, 1001, 1001, 30);
  PlaceStatic(kRoof, 1000, 1001, 27);
  PlaceStatic(kRoof, 1000, 1002, 22);
  PlaceStatic(kRoof, 999, 1001, 36);
  PlaceStatic(kRoof, 998, 1001, 29);  // reached only through the one not followed
  PlaceStatic(kRoof, 1010, 1010, 17);
  UpdateRoofCutoff();
  EXPECT_EQ(Culling().roofHeight, 22);
  EXPECT_EQ(Culling().roofCutoff, 22);
}

TEST_F(CullingTest, AVastRoofIsFloodedWithoutDeepRecursion) {
  // Every cell of the grid holds a roof tile; the lowest lies in the far corner of the window.
  for (int y = 968; y < 1032; ++y)
    for (int x = 968; x < 1032; ++x) PlaceStatic(kRoof, x, y, (x == 1031 && y == 1031) ? 25 : 30);
  EXPECT_EQ(FloodRoofHeight(127, 1001, 1001, 30), 25);
}

TEST_F(CullingTest, FoliageGroupsInFrontOfThePlayerHideTogether) {
  // Parts of group 1 on the row in front of the player, one cell apart with graphics one apart; only
  // the 3398 part overlaps the player's figure. A part of group 2 on that row stays.
  for (uint16_t g : {uint16_t{3397}, uint16_t{3398}, uint16_t{3399}, uint16_t{3405}})
    MutableItemTile(g)->flags = TileFlag::Foliage;
  player_->box = ScreenRect{0, 0, 100, 100};
  CObj* a = PlaceStatic(3397, 1002, 1000);
  CObj* b = PlaceStatic(3398, 1001, 1001);
  CObj* other = PlaceStatic(3405, 1003, 999);
  CObj* behind = PlaceStatic(3399, 999, 1000);
  a->box = ScreenRect{200, 0, 300, 100};
  b->box = ScreenRect{50, 50, 150, 150};
  other->box = ScreenRect{300, 0, 400, 100};
  behind->box = ScreenRect{0, 0, 100, 100};
  UpdateRoofCutoff();
  EXPECT_EQ(a->IsCulled(), 1);
  EXPECT_EQ(b->IsCulled(), 1);
  EXPECT_EQ(other->IsCulled(), 0);
  EXPECT_EQ(behind->IsCulled(), 0) << "foliage behind the player is not hidden";
  // Out of a group: hidden only when it overlaps the player and stands in front.
  MutableItemTile(kPlain)->flags = TileFlag::Foliage;
  CObj* bush = PlaceStatic(kPlain, 1001, 1000);
  bush->box = ScreenRect{90, 90, 120, 120};
  CObj* apart = PlaceStatic(kPlain, 1000, 1002);
  apart->box = ScreenRect{100, 0, 200, 100};
  UpdateRoofCutoff();
  EXPECT_EQ(bush->IsCulled(), 1);
  EXPECT_EQ(apart->IsCulled(), 0);
}

TEST_F(CullingTest, TheHeightCutHidesLandAndWhatStandsOnIt) {
  MapManager::GetHeightCut() = HeightCut{true, 16};
  int8_t highCorners[4] = {20, 20, 30, 20}, lowCorners[4] = {0, 20, 0, 0};
  CFlatLandTile* low = NewFlatLandTile(1, LandCell{1002, 1000, 16});
  CFlatLandTile* high = NewFlatLandTile(1, LandCell{1003, 1000, 17});
  CSlopedLandTile* slopeHigh = NewSlopedLandTile(1, LandCell{1004, 1000, 20}, highCorners);
  CSlopedLandTile* slopeLow = NewSlopedLandTile(1, LandCell{1005, 1000, 0}, lowCorners);
  for (CDrawItem* t : std::initializer_list<CDrawItem*>{low, high, slopeHigh, slopeLow}) {
    t->AddToDrawList();
    land_.push_back(t);
  }
  EXPECT_EQ(low->IsCulled(), 0);
  EXPECT_EQ(high->IsCulled(), 1);
  EXPECT_EQ(slopeHigh->IsCulled(), 1);
  EXPECT_EQ(slopeLow->IsCulled(), 0) << "one triangle stays below the cut";
  // An object after land at the cut in its cell, or itself at the cut, is hidden; one below the cut
  // without such land is not.
  EXPECT_EQ(PlaceStatic(kPlain, 1002, 1000, 15)->IsCulled(), 1);
  EXPECT_EQ(PlaceStatic(kPlain, 1006, 1000, 16)->IsCulled(), 1);
  EXPECT_EQ(PlaceStatic(kPlain, 1007, 1000, 15)->IsCulled(), 0);
  MapManager::GetHeightCut() = HeightCut{};
}

TEST_F(CullingTest, NeverDrawnTilesAndMobilesUnderARoof) {
  MutableItemTile(kPlain)->flags = 0x10000;
  EXPECT_EQ(PlaceStatic(kPlain, 1003, 1003)->IsCulled(), 1);
  // A mobile whose five cells around and in front hold a roof at least 20 above it is hidden.
  CMobile* m = PlaceMobile(Mob(2), 400, 1010, 1010, 0, 0);
  const int cells[5][2] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}, {2, 2}};
  std::vector<CObj*> roofs;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m->IsCulled(), 0) << i << " roofs";
    roofs.push_back(PlaceStatic(kCeiling, 1010 + cells[i][0], 1010 + cells[i][1], 20));
  }
  EXPECT_EQ(m->IsCulled(), 1);
  roofs[4]->Release();
  PlaceStatic(kCeiling, 1012, 1012, 19);
  EXPECT_EQ(m->IsCulled(), 0) << "19 above is not enough";
  EXPECT_EQ(ThePlayer()->IsCulled(), 0) << "the player's own figure is never hidden so";
}

}  // namespace
}  // namespace rendertest
