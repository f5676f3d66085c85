#pragma once
// The world fixture on map files of the test's own: cells and statics set by the test are written
// as a sparse "map0.mul" and "staidx0.mul"/"statics0.mul" of the full geometry into a fresh
// program folder (with the sample multis), and the data cache opens them as the program does.
#include <map>
#include <vector>

#include "tests/world/world_fixture.h"
#include "world/map_records.h"

namespace worldtest {

class MapTest : public WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Land of a cell (until written, every cell of a written block is land 3 at height 0).
  void SetCell(int32_t x, int32_t y, uint16_t land, int8_t z);
  // Every cell of a rectangle.
  void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t land, int8_t z);
  void AddStatic(int32_t x, int32_t y, uint16_t graphic, int8_t z, uint16_t hue = 0);
  // A raw statics record for a block (replaces what AddStatic put there).
  void SetStaticsRecord(int32_t block, std::vector<uint8_t> bytes);
  // Writes the files (map0.mul with `mapBlocks` blocks; -1: the full geometry) and opens the cache.
  void Commit(int32_t mapBlocks = -1);
  // Flat walkable land (land 0, height 0) around (1000, 1000) written and opened, and the player
  // standing at the centre with the land window loaded.
  CPlayerMobile* FlatLandWithPlayer();
  // Writes the whole sample installation into the folder instead and opens the cache on it.
  void UseSampleInstallation();

  // The land tile listed for cell (x, y), or null.
  static CDrawItem* LandTileAt(int32_t x, int32_t y);
  // Statics in the world list, and those of one block.
  static int CountStatics();
  static int CountStaticsInBlock(int32_t bx, int32_t by);

  void OpenCache();

  std::string folder_;
  std::map<int32_t, std::vector<uint8_t>> blocks_;
  std::map<int32_t, std::vector<uint8_t>> statics_;
};

}  // namespace worldtest
