// The map manager on map files of the tests' own: heights and land across the wrap and off the
// map, distances, corner and top heights, which land tiles come out sloped, the dungeon border,
// the height cut, the wrap of the surface shifting every drawn item, the statics window following
// the centre, and the map-block check.
#include <nettle/md5.h>

#include <set>

#include "core/app.h"
#include "tests/world/map_fixture.h"
#include "tools/sampledata/lib/installation.h"
#include "world/data_cache.h"
#include "world/diff_lists.h"
#include "world/land_tiles.h"
#include "world/map_check_rule.h"

namespace worldtest {
namespace {

constexpr uint16_t kTextured = 3;    // land with a texture (may be drawn sloped)
constexpr uint16_t kUntextured = 2;  // land without one (always flat)

TEST_F(MapTest, LandHeightsWrapOnceAroundTheMapAndAnswerZeroBeyond) {
  SetCell(6143, 5, kTextured, 9);
  SetCell(0, 5, kTextured, 4);
  SetCell(5, 0, kTextured, 2);
  SetCell(5, 4095, kTextured, 6);
  SetCell(5119, 5, kTextured, 7);
  SetCell(5120, 5, kTextured, -3);
  Commit();
  const struct {
    int32_t x, y;
    int8_t z;
  } cases[] = {
      {-1, 5, 9},     {6144, 5, 4},   {5, -1, 6},    {5, 4096, 2},  {5119, 5, 7},  {5120, 5, -3},
      {-6145, 5, 0},  {12288, 5, 0},  {5, -4097, 0}, {100, 100, 0}, {0, 5, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(MapManager::GetLandZ(c.x, c.y), c.z) << c.x << "," << c.y;
  // The land id does not wrap: off the map it is the off-map tile.
  EXPECT_EQ(MapManager::GetLandTile(-1, 5), kOffMapLandTile);
  EXPECT_EQ(MapManager::GetLandTile(6143, 5), kTextured);
  EXPECT_EQ(MapManager::GetLandTile(100, 100), 0) << "a hole of the sparse file is land 0";
}

TEST_F(MapTest, FacetTwoWrapsAtItsOwnSize) {
  MapManager::SetFacet(2);
  EXPECT_EQ(MapManager::Geometry().mapWidth, 2304);
  SetCell(2303, 5, kTextured, 8);
  Commit();
  EXPECT_EQ(MapManager::GetLandZ(-1, 5), 8);
  EXPECT_EQ(MapManager::GetLandZ(2303 + 2304, 5), 8);
  EXPECT_EQ(MapManager::GetLandZ(2303 + 2 * 2304, 5), 0);
  EXPECT_EQ(MapManager::GetDistance({2303, 0}, {0, 0}), 1);
}

TEST_F(MapTest, AShortOrMissingMapAnswersTheFixedValues) {
  SetCell(8, 8, kTextured, 5);  // block 1 + 512: past a map file of 100 blocks
  Commit(100);
  EXPECT_EQ(MapManager::GetMapBlock(513), nullptr);
  EXPECT_EQ(MapManager::GetLandZ(8, 8), 0);
  EXPECT_EQ(MapManager::GetLandTile(8, 8), kOffMapLandTile);
  int8_t c[4] = {1, 1, 1, 1};
  MapManager::GetCellCorners(8, 8, c);
  EXPECT_EQ(c[0] | c[1] | c[2] | c[3], 0);
  for (int32_t block : {-1, 768 * 512, 1 << 30}) EXPECT_EQ(MapManager::GetMapBlock(block), nullptr) << block;
  int32_t length = 7;
  EXPECT_EQ(MapManager::GetStaticsBlock(-5, &length, nullptr), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(MapTest, PatchedBlocksComeFromTheDifferenceFilesOfTheirFacet) {
  SetCell(16, 16, kTextured, 3);
  Commit();
  // Block 2 * 512 + 2 of facet 0 is patched by record 0 of "mapdif0.mul": height 11 everywhere.
  std::vector<uint8_t> list, patch(kMapBlockBytes, 0);
  PutLE32(list, 2 * 512 + 2);
  for (std::size_t c = 0; c < 64; ++c) patch[kMapBlockHeader + c * 3 + 2] = 11;
  ASSERT_TRUE(sampledata::WriteFile(folder_, "mapdifl0.mul", list));
  ASSERT_TRUE(sampledata::WriteFile(folder_, "mapdif0.mul", patch));
  CDHDCache::ResetForTests();
  CDHDCache::startup();
  CDHDCache::Init();
  LoadMapDiffIndex();
  EXPECT_EQ(MapManager::GetLandZ(16, 16), 11);
  CApp::Instance().currentFacet = 2;  // no difference files
  EXPECT_EQ(MapManager::GetLandZ(16, 16), 3);
}

TEST_F(WorldTest, DistancesTakeTheShorterWayAroundTheSurface) {
  const struct {
    MapPoint a, b;
    int32_t d;
  } cases[] = {
      {{5119, 0}, {0, 0}, 1},       {{0, 0}, {5119, 0}, 1},        {{5119, 0}, {5120, 0}, kFarAway},
      {{5125, 0}, {10, 0}, kFarAway}, {{0, 0}, {0, 4095}, 1},      {{10, 10}, {13, 17}, 7},
      {{5125, 10}, {6140, 10}, 1015}, {{5125, 0}, {5130, 4095}, 4095}, {{2560, 0}, {0, 0}, 2560},
      {{-1, 5}, {5119, 5}, 0},       {{-5120, 3}, {0, 3}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MapManager::GetDistance(c.a, c.b), c.d) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
  EXPECT_EQ(MapManager::GetDistanceTo({-2, 3}, 0, 0), 3);
}

TEST(LandTileHeights, CornerAndTopHeightsOfSlopedTiles) {
  const struct {
    int8_t c[4];
    int top, min;
    int corner[8];
  } cases[] = {
      {{0, 4, 8, 2}, 3, 0, {2, 4, 6, 8, 5, 2, 1, 0}},
      {{10, 2, 4, 12}, 7, 2, {6, 2, 3, 4, 8, 12, 11, 10}},
      {{-3, -4, -1, -2}, -2, -4, {-4, -4, -3, -1, -2, -2, -3, -3}},
      {{5, 5, 5, 5}, 5, 5, {5, 5, 5, 5, 5, 5, 5, 5}},
  };
  for (const auto& c : cases) {
    CSlopedLandTile t;
    t.Init(kTextured, 0, 0, 0, c.c);
    SCOPED_TRACE(testing::Message() << int(c.c[0]) << " " << int(c.c[1]) << " " << int(c.c[2]) << " " << int(c.c[3]));
    EXPECT_EQ(t.GetTopZ(), c.top);
    EXPECT_EQ(t.GetMinZ(), c.min);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t.GetCornerZ(i), c.corner[i]) << i;
  }
  CFlatLandTile flat;
  flat.Init(kTextured, 0, 0, -7);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(flat.GetCornerZ(i), -7);
  EXPECT_EQ(flat.GetTopZ(), -7);
}

TEST_F(MapTest, CellCornersAreTheHeightsOfTheFourCellsToTheSouthEast) {
  SetCell(10, 10, kTextured, 1);
  SetCell(11, 10, kTextured, 2);
  SetCell(11, 11, kTextured, 3);
  SetCell(10, 11, kTextured, 4);
  SetCell(0, 5, kTextured, 6);
  Commit();
  int8_t c[4];
  MapManager::GetCellCorners(10, 10, c);
  EXPECT_EQ((std::vector<int>{c[0], c[1], c[2], c[3]}), (std::vector<int>{1, 2, 3, 4}));
  MapManager::GetCellCorners(6143, 5, c);  // the east neighbour wraps to x 0
  EXPECT_EQ(c[1], 6);
  MapManager::GetCellCorners(-1, 5, c);
  EXPECT_EQ((std::vector<int>{c[0], c[1], c[2], c[3]}), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(MapTest, TexturedLandIsSlopedWhereItsCornersOrItsNeighboursDiffer) {
  Fill(980, 980, 1020, 1020, kTextured, 0);
  SetCell(985, 985, kUntextured, 0);
  SetCell(986, 985, kTextured, 5);   // (985, 985): corners differ, but no texture
  SetCell(996, 985, kTextured, 4);   // (995, 985): corners 0 4 0 0
  SetCell(1007, 985, kTextured, 6);  // (1005, 985): level, but a cell two east differs
  SetCell(1015, 995, 0x7FFF, 0);      // a land id past the table (16,384 entries): no texture
  SetCell(1016, 995, kTextured, 3);
  Commit();
  MakePlayer(Mob(1), 1000, 1000);
  MapManager::LoadLandWindow();
  const struct {
    int32_t x, y;
    bool sloped;
    int z;
  } cases[] = {{985, 985, false, 0}, {995, 985, true, 1}, {1005, 985, true, 0}, {1015, 985, false, 0},
               {994, 985, true, 0}, {1015, 995, false, 0}};
  for (const auto& c : cases) {
    CDrawItem* t = LandTileAt(c.x, c.y);
    ASSERT_NE(t, nullptr) << c.x;
    EXPECT_EQ(t->IsSlopedLandTile() != 0, c.sloped) << c.x << "," << c.y;
    EXPECT_EQ(t->z, c.z) << c.x << "," << c.y;
  }
  EXPECT_EQ(LandIdOf(*LandTileAt(1015, 995)), 0x7FFF);
  // Every cell of the 37 x 37 window has exactly one land tile.
  std::set<std::pair<int, int>> cells;
  int tiles = 0;
  for (int r = 0; r < kDrawGridSize; ++r)
    for (int c = 0; c < kDrawGridSize; ++c)
      for (CDrawItem* n = DrawMap().table[r][c]; n; n = n->nextDraw)
        if (n->IsLandTile()) {
          ++tiles;
          cells.insert({n->locX, n->locY});
        }
  EXPECT_EQ(tiles, 37 * 37);
  EXPECT_EQ(cells.size(), 37u * 37u);
  ExpectWorldConsistent("land window");
}

TEST_F(MapTest, TheDungeonBorderAndTheSurfaceAcrossTheWrap) {
  SetCell(5117, 100, kUntextured, 7);
  SetCell(5130, 100, kUntextured, 4);
  Commit();
  // On the surface near x 0 the window's cells west of the map take the wrapped cells' land.
  MakePlayer(Mob(1), 5, 100);
  MapManager::LoadLandWindow();
  CDrawItem* west = LandTileAt(-3, 100);
  ASSERT_NE(west, nullptr);
  EXPECT_EQ(LandIdOf(*west), kUntextured);
  EXPECT_EQ(west->z, 7);
  // In the dungeons nothing wraps: cells of the surface are the border land 580.
  MapManager::SetCenter(5125, 100, 0, 0);
  ASSERT_NE(LandTileAt(5110, 100), nullptr);
  EXPECT_EQ(LandIdOf(*LandTileAt(5110, 100)), kDungeonBorderLand);
  EXPECT_EQ(LandIdOf(*LandTileAt(5119, 100)), kDungeonBorderLand);
  EXPECT_EQ(LandIdOf(*LandTileAt(5130, 100)), kUntextured);
  EXPECT_EQ(LandTileAt(5130, 100)->z, 4);
}

TEST_F(MapTest, TheHeightCutFollowsTheLandAboveTheCentre) {
  Commit();
  const struct {
    int land, centre;
    bool on;
    int height;
  } steps[] = {{16, 0, false, 0}, {17, 0, true, 16}, {30, 0, true, 16}, {30, 10, true, 26}, {30, 14, false, 0}};
  MakePlayer(Mob(1), 1000, 1000);
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << "land " << s.land << " centre " << s.centre);
    SetCell(1000, 1000, kUntextured, static_cast<int8_t>(s.land));
    Commit();
    PurgeDrawMap();  // the land tiles are made again from the new file
    MapManager::SetCenter(1000, 1000, s.centre, 0);
    EXPECT_EQ(MapManager::GetHeightCut().on, s.on);
    if (s.on) {
      EXPECT_EQ(MapManager::GetHeightCut().height, s.height);
    }
  }
}

TEST_F(MapTest, CrossingTheWrapShiftsEveryDrawnItemAndKeepsItInItsCell) {
  Fill(5100, 90, 5119, 110, kTextured, 0);
  AddStatic(5115, 100, tile::kWall, 0);
  Commit();
  CPlayerMobile* p = MakePlayer(Mob(1), 5119, 100);
  MapManager::LoadLandWindow();
  CDynamicObj* book = Move(Item(7), tile::kBook, 5110, 100);
  ASSERT_NE(book, nullptr);
  struct Seen {
    CDrawItem* item;
    int x, y, cellX, cellY;
  };
  std::vector<Seen> before;
  for (int r = 0; r < kDrawGridSize; ++r)
    for (int c = 0; c < kDrawGridSize; ++c)
      for (CDrawItem* n = DrawMap().table[r][c]; n; n = n->nextDraw)
        if (!n->IsLandTile()) before.push_back({n, n->locX, n->locY, n->listedCellX, n->listedCellY});
  ASSERT_GE(before.size(), 3u);

  MapManager::MoveCenter(1, 0, 0);
  EXPECT_EQ(MapManager::CenterX(), 0);
  for (const Seen& s : before) {
    ASSERT_TRUE(IsLiveObject(s.item));
    EXPECT_EQ(s.item->locX, s.x - 5120);
    EXPECT_EQ(s.item->locY, s.y);
    EXPECT_EQ(s.item->listedCellX, s.cellX);
    EXPECT_EQ(s.item->listedCellY, s.cellY);
  }
  EXPECT_EQ(p->locX, -1);
  EXPECT_EQ(book->locX, -10);
  // The land window is whole around the new centre, one tile a cell.
  std::set<std::pair<int, int>> land;
  for (int r = 0; r < kDrawGridSize; ++r)
    for (int c = 0; c < kDrawGridSize; ++c)
      for (CDrawItem* n = DrawMap().table[r][c]; n; n = n->nextDraw)
        if (n->IsLandTile()) {
          EXPECT_TRUE(land.insert({n->locX, n->locY}).second) << n->locX << "," << n->locY;
        }
  for (int y = 100 - 18; y <= 100 + 18; ++y)
    for (int x = -18; x <= 18; ++x) EXPECT_TRUE(land.count({x, y})) << x << "," << y;
  ExpectWorldConsistent("after the wrap");
}

// The statics window across the surface's seam: past the east edge stand the west edge's statics
// (not the dungeons' that follow in the file), before the west edge the east edge's, each at the
// window's own cells like the land; crossing the seam moves them with everything drawn and loads
// nothing twice.
TEST_F(MapTest, TheStaticsWindowWrapsAtTheSurfacesSeam) {
  AddStatic(5, 100, tile::kTree, 0);       // the surface's west edge
  AddStatic(5115, 100, tile::kCrate, 0);   // its east edge
  AddStatic(5125, 100, tile::kWall, 0);    // the dungeons, beyond the surface
  Commit();
  // Every static in the world: (x, graphic).
  auto statics = [] {
    std::multiset<std::pair<int, int>> found;
    for (CObj* o = Lists().world.Head(); o; o = WorldList::Next(o))
      if (!o->IsDynamic()) found.insert({o->locX, o->graphic});
    return found;
  };
  // The crate 5 cells west of the seam and the tree 5 east of it, in the window's cells.
  auto acrossTheSeamAt = [](int seam) {
    return std::multiset<std::pair<int, int>>{{seam - 5, tile::kCrate}, {seam + 5, tile::kTree}};
  };
  struct Case {
    const char* name;
    int startX, step;
    int seamBefore, seamAfter;
  };
  const Case cases[] = {
      {"eastward from the east edge", 5119, 1, 5120, 0},
      {"westward from the west edge", 0, -1, 0, 5120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPlayerMobile* p = MakePlayer(Mob(1), c.startX, 100);
    MapManager::LoadLandWindow();
    EXPECT_EQ(statics(), acrossTheSeamAt(c.seamBefore));
    MapManager::MoveCenter(c.step, 0, 0);
    EXPECT_EQ(statics(), acrossTheSeamAt(c.seamAfter)) << "moved with the world, none loaded twice";
    ExpectWorldConsistent("after the crossing");
    p->Release();
    MapManager::Invalidate();
    CObjectManager::ClearWorld();
  }
}

TEST_F(MapTest, MovingEightCellsLoadsOneColumnOfStaticsBlocksAndReleasesTheOneThatLeft) {
  for (int32_t bx = 118; bx < 134; ++bx)
    for (int32_t by = 118; by < 134; ++by) {
      AddStatic(bx * 8 + 1, by * 8 + 2, tile::kWall, 0);
      AddStatic(bx * 8 + 5, by * 8 + 6, tile::kTree, 0);
    }
  Commit();
  MakePlayer(Mob(1), 1000, 1000);
  MapManager::LoadLandWindow();
  EXPECT_EQ(MapManager::StaticsWindowColumn(), (1000 - 18) >> 3);
  EXPECT_EQ(MapManager::LoadedBlockCount(), 36);
  EXPECT_EQ(CountStatics(), 72);
  EXPECT_EQ(CountStaticsInBlock(122, 125), 2);
  EXPECT_EQ(CountStaticsInBlock(128, 125), 0);

  for (int step = 0; step < 8; ++step) MapManager::MoveCenter(1, 0, 0);
  EXPECT_EQ(MapManager::StaticsWindowColumn(), 123);
  EXPECT_EQ(MapManager::LoadedBlockCount(), 36);
  EXPECT_EQ(CountStatics(), 72);
  for (int32_t by = 122; by < 128; ++by) {
    EXPECT_EQ(CountStaticsInBlock(122, by), 0) << by;
    EXPECT_EQ(CountStaticsInBlock(128, by), 2) << by;
  }
  EXPECT_EQ(StaticsPool().InUse(), 72u);
  ExpectWorldConsistent("after eight steps");
}

TEST_F(MapTest, StaticsRecordsMakeTheirObjectsByTheStaticRules) {
  std::vector<uint8_t> record;
  auto put = [&](uint16_t graphic, uint8_t x, uint8_t y, int8_t z, uint16_t hue) {
    PutLE16(record, graphic);
    record.push_back(x);
    record.push_back(y);
    record.push_back(static_cast<uint8_t>(z));
    PutLE16(record, hue);
  };
  put(tile::kLantern, 1, 1, 3, 0);
  put(0x4123, 2, 1, 0, 33);       // a multi id in a statics record: graphic 1
  put(tile::kWall, 3, 1, -4, 3500);  // hue 3500 becomes hue 1
  record.push_back(0x11);          // a piece of a fourth record
  record.push_back(0x22);
  const int32_t block = (1000 >> 3) * 512 + (1000 >> 3);
  SetStaticsRecord(block, record);
  Commit();
  MakePlayer(Mob(1), 1000, 1000);
  MapManager::LoadLandWindow();
  EXPECT_EQ(CountStaticsInBlock(125, 125), 3);
  std::map<int, CObj*> byX;
  for (CObj* o = Lists().world.Head(); o; o = WorldList::Next(o))
    if (!o->IsDynamic()) byX[o->locX] = o;
  ASSERT_EQ(byX.size(), 3u);
  EXPECT_EQ(byX[1001]->graphic, tile::kLantern);
  EXPECT_EQ(byX[1001]->direction, 2) << "a light source takes its tile's quality";
  EXPECT_EQ(byX[1001]->z, 3);
  EXPECT_EQ(byX[1002]->graphic, 1);
  EXPECT_EQ(byX[1002]->hue, 33);
  EXPECT_EQ(byX[1003]->locY, 1001);
  EXPECT_EQ(byX[1003]->z, -4);
  EXPECT_EQ(byX[1003]->drawHue, NormalizeHue(3500));
}

TEST_F(MapTest, ForgettingTheWindowNeverLoadsAStaticTwice) {
  AddStatic(1001, 1001, tile::kWall, 0);
  AddStatic(1010, 1003, tile::kTree, 0);
  Commit();
  MakePlayer(Mob(1), 1000, 1000);
  MapManager::LoadLandWindow();
  ASSERT_EQ(CountStatics(), 2);
  MapManager::Invalidate();
  EXPECT_EQ(CountStatics(), 0);
  EXPECT_EQ(MapManager::StaticsWindowColumn(), kNoStaticsWindow);
  MapManager::SetCenter(1000, 1000, 0, 0);
  EXPECT_EQ(CountStatics(), 2);
  MapManager::SetFacet(2);
  EXPECT_EQ(CountStatics(), 0);
  MapManager::SetFacet(0);
  MapManager::SetCenter(1000, 1000, 0, 0);
  EXPECT_EQ(CountStatics(), 2);
  ExpectWorldConsistent("reloaded");
}

TEST_F(WorldTest, ALineBetweenNeighboursExaminesNoCell) {
  Move(Item(1), tile::kWall, 1001, 1000);
  Move(Item(2), tile::kWall, 1003, 1000);
  EXPECT_TRUE(MapManager::IsLineClear(1000, 1000, 5, 1001, 1000, 5, TileFlag::Impassable));
  EXPECT_TRUE(MapManager::IsLineClear(1001, 1000, 5, 1001, 1000, 5, TileFlag::Impassable));
  EXPECT_FALSE(MapManager::IsLineClear(1000, 1000, 5, 1002, 1000, 5, TileFlag::Impassable));
  EXPECT_TRUE(MapManager::IsLineClear(1000, 1000, 25, 1002, 1000, 25, TileFlag::Impassable)) << "over the wall";
  EXPECT_TRUE(MapManager::IsLineClear(1000, 1000, 5, 1002, 1000, 5, TileFlag::Surface)) << "another mask";
}

uint8_t NibbleOf(const std::vector<uint8_t>& block) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, block.size(), block.data());
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&ctx, sizeof digest, digest);
  return mapcheck::DigestNibble(digest);
}

TEST_F(MapTest, TheMapCheckReportsEachDifferingBlockOnceWithItsBytes) {
  // Eight blocks of different heights, and an unwritten block.
  for (int i = 0; i < 8; ++i) SetCell(i * 8, 0, kTextured, static_cast<int8_t>(i + 1));
  Commit();
  std::vector<uint8_t> zeros(kMapBlockBytes, 0);
  ASSERT_EQ(NibbleOf(zeros), mapcheck::kUnwrittenBlockNibble);

  MapManager::GetLandZ(0, 0);  // the check is off: nothing is reported
  EXPECT_TRUE(sent_.empty());
  MapManager::EnableMapCheck();
  std::set<uint32_t> expected;
  for (int i = 0; i < 8; ++i) {
    const int32_t block = i * 512;
    if (NibbleOf(blocks_[block]) != mapcheck::kUnwrittenBlockNibble) expected.insert(static_cast<uint32_t>(block));
    for (int repeat = 0; repeat < 3; ++repeat) MapManager::GetLandZ(i * 8 + repeat, 0);
  }
  MapManager::GetLandZ(800, 800);  // a hole: its digest is the expected one
  ASSERT_FALSE(expected.empty()) << "pick other heights: no block differs";
  std::set<uint32_t> reported;
  for (const auto& p : sent_) {
    ASSERT_EQ(p.size(), 203u);
    ASSERT_EQ(p[0], 0xC5);
    const uint32_t block = (uint32_t{p[1]} << 24) | (p[2] << 16) | (p[3] << 8) | p[4];
    EXPECT_TRUE(reported.insert(block).second) << "block " << block << " reported twice";
    EXPECT_EQ(p[5] | p[6], 0);
    EXPECT_TRUE(std::equal(p.begin() + 7, p.end(), blocks_[static_cast<int32_t>(block)].begin())) << block;
  }
  EXPECT_EQ(reported, expected);
}

}  // namespace
}  // namespace worldtest
