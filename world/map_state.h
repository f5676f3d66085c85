#pragma once
// The map manager's state, shared by its source files (world/map_manager.cpp, map_window.cpp and
// map_check.cpp). Not for use outside the map manager.
#include <cstdint>
#include <vector>

#include "world/map_manager.h"

constexpr int kLoadedBlockSlots = kStaticsWindowBlocks * kStaticsWindowBlocks;

struct MapState {
  int32_t centerX = 0, centerY = 0, centerZ = 0;
  int32_t areaKey = 0;
  int geometryFacet = 0;
  MapGeometry geometry;
  HeightCut cut;
  int32_t windowColumn = kNoStaticsWindow;
  int32_t windowRow = kNoStaticsWindow;
  int32_t loaded[kLoadedBlockSlots];
  bool mapCheck = false;
  std::vector<uint8_t> checked;   // one bit per block already checked
  std::vector<uint8_t> expected;  // the expected-value table, made when the check goes on

  MapState() {
    for (int32_t& b : loaded) b = -1;
  }
};
MapState& TheMapState();

// The geometry of a geometry facet (2, or anything else).
MapGeometry GeometryOfFacet(int facet);
// v brought once into 0 .. size - 1 (one size added or taken away at most).
inline int32_t WrapOnce(int32_t v, int32_t size) {
  if (v < 0) return v + size;
  if (v >= size) return v - size;
  return v;
}
// True when (x, y) lies outside the map (no wrapping).
bool OffMap(const MapGeometry& g, int32_t x, int32_t y);
// True when the player's mobile is in the world.
bool PlayerIsInWorld();
// Checks a block once when the check is on (map_check.cpp).
void CheckMapBlock(int32_t block, const uint8_t* bytes);
