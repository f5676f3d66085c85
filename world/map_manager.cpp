#include "world/map_manager.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "core/ks_report.h"
#include "render/draw_grid.h"
#include "world/object_manager.h"

namespace {

struct TestCell {
  uint16_t land = 0;
  int8_t height = 0;
};

struct MapState {
  int32_t centerX = 0, centerY = 0, centerZ = 0;
  int geometryFacet = 0;
  MapGeometry geometry;
  HeightCut cut;
  std::unordered_map<int64_t, TestCell> testLand;
};
MapState& S() {
  static MapState s;
  return s;
}

int64_t Key(int32_t x, int32_t y) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y); }

MapGeometry GeometryOf(int facet) {
  MapGeometry g;
  if (facet == 2) g = MapGeometry{2304, 1600, 2304, 1600, 288, 200};
  return g;
}

bool OffMap(int32_t x, int32_t y) {
  const MapGeometry& g = S().geometry;
  return x < 0 || y < 0 || x >= g.mapWidth || y >= g.mapHeight;
}

}  // namespace

void MapManager::startup() {
  KSReport::message("MapManager::startup: begin.\n");
  S().centerX = S().centerY = S().centerZ = 0;
  S().geometryFacet = 0;
  S().geometry = GeometryOf(0);
}

void MapManager::ResetForTests() { S() = MapState{}; }

int32_t MapManager::CenterX() { return S().centerX; }
int32_t MapManager::CenterY() { return S().centerY; }
int32_t MapManager::CenterZ() { return S().centerZ; }
const MapGeometry& MapManager::Geometry() { return S().geometry; }
HeightCut& MapManager::GetHeightCut() { return S().cut; }

void MapManager::SetFacet(int facet) {
  int f = facet == 2 ? 2 : 0;
  if (f == S().geometryFacet) return;
  S().geometryFacet = f;
  S().geometry = GeometryOf(f);
  PurgeDrawMap();
}

void MapManager::Invalidate() { PurgeDrawMap(); }

void MapManager::SetCenter(int32_t x, int32_t y, int32_t z, int32_t) {
  InvalidateWorldScreen();
  if (x == -1) return;
  S().centerX = x;
  S().centerY = y;
  S().centerZ = z;
  RecenterDrawMap();
}

uint16_t MapManager::GetLandTile(int32_t x, int32_t y) {
  if (OffMap(x, y)) return 32769;
  auto it = S().testLand.find(Key(x, y));
  return it == S().testLand.end() ? 0 : it->second.land;
}

int8_t MapManager::GetLandZ(int32_t x, int32_t y) {
  const MapGeometry& g = S().geometry;
  if (x < 0) x += g.mapWidth;
  if (x >= g.mapWidth) x -= g.mapWidth;
  if (y < 0) y += g.mapHeight;
  if (y >= g.mapHeight) y -= g.mapHeight;
  auto it = S().testLand.find(Key(x, y));
  return it == S().testLand.end() ? 0 : it->second.height;
}

void MapManager::GetCellCorners(int32_t x, int32_t y, int8_t out[4]) {
  if (OffMap(x, y)) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  out[0] = GetLandZ(x, y);
  out[1] = GetLandZ(x + 1, y);
  out[2] = GetLandZ(x + 1, y + 1);
  out[3] = GetLandZ(x, y + 1);
}

void MapManager::SetTestLand(int32_t x, int32_t y, uint16_t landId, int8_t height) {
  S().testLand[Key(x, y)] = TestCell{landId, height};
}

bool MapManager::IsLineClear(int32_t ax, int32_t ay, int32_t az, int32_t bx, int32_t by, int32_t bz, uint32_t mask) {
  if (ax == bx && ay == by && az == bz) return true;
  int32_t n = std::max(std::abs(bx - ax), std::abs(by - ay));
  if (n == 0) return true;
  int64_t x = static_cast<int64_t>(ax) << 16, y = static_cast<int64_t>(ay) << 16, z = static_cast<int64_t>(az) << 16;
  int64_t sx = (static_cast<int64_t>(bx - ax) << 16) / n;
  int64_t sy = (static_cast<int64_t>(by - ay) << 16) / n;
  int64_t sz = (static_cast<int64_t>(bz - az) << 16) / n;
  for (int32_t i = 1; i < n; ++i) {
    x += sx;
    y += sy;
    z += sz;
    CObj* o = FindObjectAtHeight(static_cast<int>(x >> 16), static_cast<int>(y >> 16), static_cast<int>(z >> 16));
    if (o && (o->GetTileFlags() & mask)) return false;
  }
  return true;
}
