#pragma once
// The fresh world the world benchmarks start from: the sample tile data, the map centred on
// (1000, 1000), the program's wiring and a fixed clock.
#include <cstdint>
#include <vector>

#include "app/wiring.h"
#include "render/draw_grid.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

constexpr int kBenchCentre = 1000;

inline void FreshBenchWorld() {
  CObjectManager::ResetForTests();
  MapManager::ResetForTests();
  draw_grid::ResetForTests();
  std::vector<uint8_t> bytes = sampledata::BuildTileData();
  ParseTileData(bytes, TileTables());
  InstallProgramWiring();
  WorldActions().now = [] { return uint32_t{100000}; };
  MapManager::SetCenter(kBenchCentre, kBenchCentre, 0, 0);
}
