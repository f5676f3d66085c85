/*
 * Collects map cells and statics as raw file records in memory, keyed by block number, and turns
 * them into files that the data cache opens. SetCell, Fill and AddStatic change only blocks_ and
 * statics_; the game code sees nothing of them until Commit. Block numbers and file sizes follow
 * the current facet's geometry, so a test picks its facet before it sets cells.
 */
#include "tests/world/map_fixture.h"

#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/le_bytes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tests/world/game_data_fixture.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/placeholder_writer.h"
#include "tools/sampledata/lib/register_all.h"
#include "world/data_cache.h"
#include "world/diff_lists.h"
#include "world/land_tiles.h"

namespace worldtest {

void MapTest::SetUp() {
  testenv::UseFreshHeadlessPlatform();
  folder_ = testenv::UseFreshProgramFolder("map");
  WorldTest::SetUp();
  CApp::Instance().currentFacet = 0;
  FileManager::startup();
  CDHDCache::ResetForTests();
  diff_lists::ResetForTests();
  shutdownSequenceStarted = false;
  lines_.clear();  // the file manager's note that there is no CD path
}

// The world goes first, while the cache and file manager that SetUp started are still there.
void MapTest::TearDown() {
  WorldTest::TearDown();
  CDHDCache::ResetForTests();
  FileManager::ResetForTests();
  diff_lists::ResetForTests();
}

void MapTest::SetCell(int32_t x, int32_t y, uint16_t land, int8_t z) {
  const MapGeometry& g = MapManager::Geometry();
  std::vector<uint8_t>& b = blocks_[MapBlockNumber(x, y, g.blocksHigh)];
  if (b.empty()) {
    b.assign(kMapBlockBytes, 0);
    // A cell takes three bytes, a little-endian land id and then a signed height; the zero fill
    // has already set the heights.
    for (std::size_t c = 0; c < 64; ++c) StoreLE16(b.data() + kMapBlockHeader + c * 3, 3);
  }
  // Cells lie row by row within a block: (1001, 1002) has y & 7 = 2 and x & 7 = 1, so it is cell
  // 17, 51 bytes past the header.
  uint8_t* p = b.data() + kMapBlockHeader + static_cast<std::size_t>(((y & 7) << 3) | (x & 7)) * 3;
  StoreLE16(p, land);
  p[2] = static_cast<uint8_t>(z);
}

// Both end corners are included.
void MapTest::Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t land, int8_t z) {
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) SetCell(x, y, land, z);
}

void MapTest::AddStatic(int32_t x, int32_t y, uint16_t graphic, int8_t z, uint16_t hue) {
  std::vector<uint8_t>& r = statics_[MapBlockNumber(x, y, MapManager::Geometry().blocksHigh)];
  PutLE16(r, graphic);
  r.push_back(static_cast<uint8_t>(x & 7));
  r.push_back(static_cast<uint8_t>(y & 7));
  r.push_back(static_cast<uint8_t>(z));
  PutLE16(r, hue);
}

void MapTest::SetStaticsRecord(int32_t block, std::vector<uint8_t> bytes) { statics_[block] = std::move(bytes); }

// The collected blocks are kept, so a later Commit writes the earlier cells again together with
// any changes. The cache is reset before its files are rewritten.
void MapTest::Commit(int32_t mapBlocks) {
  CDHDCache::ResetForTests();
  // This must come first, since the map, statics and multi files written below replace its small
  // fillers.
  ASSERT_TRUE(WriteRequiredDataFiles(folder_));
  const MapGeometry& g = MapManager::Geometry();
  const int64_t count = mapBlocks < 0 ? int64_t{g.blocksWide} * g.blocksHigh : mapBlocks;
  ASSERT_TRUE(sampledata::WriteSparseRecords(folder_, "map0.mul", count, kMapBlockBytes, blocks_));
  ASSERT_TRUE(sampledata::WriteSparseIndexed(folder_, "staidx0.mul", "statics0.mul",
                                             int64_t{g.blocksWide} * g.blocksHigh, statics_));
  ASSERT_TRUE(sampledata::SampleMultis().Write(folder_, "multi.idx", "multi.mul"));
  OpenCache();
}

CPlayerMobile* MapTest::FlatLandWithPlayer() {
  Fill(960, 960, 1047, 1047, 0, 0);
  Commit();
  CPlayerMobile* p = MakePlayer(Mob(1), 1000, 1000);
  MapManager::LoadLandWindow();
  return p;
}

void MapTest::UseSampleInstallation() {
  CDHDCache::ResetForTests();
  sampledata::RegisterAllWriters();
  ASSERT_TRUE(sampledata::WriteInstallation(folder_));
  OpenCache();
}

// The settings are made before startup and Init run; callers reset the cache beforehand.
void MapTest::OpenCache() {
  CApp::Instance().hdUsage = true;
  CApp::Instance().cacheSize = 0;
  Config().useVerData = false;
  CDHDCache::startup();
  CDHDCache::Init();
}

// Grid indices repeat every 64 cells, so the tile's own coordinates are compared as well.
CDrawItem* MapTest::LandTileAt(int32_t x, int32_t y) {
  for (CDrawItem* n = GetDrawCellHead(x, y); n; n = n->nextDraw)
    if (n->IsLandTile() && n->locX == x && n->locY == y) return n;
  return nullptr;
}

int MapTest::CountStatics() {
  int n = 0;
  for (CObj* o = Lists().world.Head(); o; o = WorldList::Next(o))
    if (!o->IsDynamic() && !o->IsMultiComponent()) ++n;
  return n;
}

// The shift rounds down for negative cells: x = -3 belongs to block -1, not to block 0.
int MapTest::CountStaticsInBlock(int32_t bx, int32_t by) {
  int n = 0;
  for (CObj* o = Lists().world.Head(); o; o = WorldList::Next(o))
    if (!o->IsDynamic() && !o->IsMultiComponent() && o->locX >> 3 == bx && o->locY >> 3 == by) ++n;
  return n;
}

}  // namespace worldtest
