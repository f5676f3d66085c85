#pragma once
// The benchmarks' world: the sample tile data straight into the tables, the program's wiring, a
// fixed clock, and the map centred on (1000, 1000).
#include <cstdint>
#include <vector>

#include "app/wiring.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace benchworld {

constexpr int kCentre = 1000;

inline void FreshWorld() {
  CObjectManager::ResetForTests();
  MapManager::ResetForTests();
  draw_grid::ResetForTests();
  std::vector<uint8_t> bytes = sampledata::BuildTileData();
  ParseTileData(bytes, TileTables());
  InstallProgramWiring();
  WorldActions().now = [] { return uint32_t{100000}; };
  MapManager::SetCenter(kCentre, kCentre, 0, 0);
}

}  // namespace benchworld
