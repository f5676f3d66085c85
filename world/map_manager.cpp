#include "world/map_manager.h"

#include <algorithm>
#include <cstdlib>

#include "core/app.h"
#include "core/ks_report.h"
#include "world/data_cache.h"
#include "world/diff_lists.h"
#include "world/draw_grid.h"
#include "world/map_records.h"
#include "world/map_state.h"
#include "world/object_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/seasons.h"

MapState& TheMapState() {
  static MapState s;
  return s;
}

namespace {
MapState& S() { return TheMapState(); }

// The facet number that picks the difference files (0 or 1; others have none).
int DiffFacet() { return CApp::Instance().currentFacet; }
}  // namespace

MapGeometry GeometryOfFacet(int facet) {
  if (facet == 2) return MapGeometry{2304, 1600, 2304, 1600, 288, 200};
  return MapGeometry{};
}

bool OffMap(const MapGeometry& g, int32_t x, int32_t y) {
  return x < 0 || y < 0 || x >= g.mapWidth || y >= g.mapHeight;
}

bool PlayerIsInWorld() {
  const CPlayerMobile* p = ThePlayer();
  return p && !p->outOfWorld;
}

void MapManager::startup() {
  KSReport::message("MapManager::startup: begin.\n");
  S() = MapState{};
}

void MapManager::ResetForTests() { S() = MapState{}; }

int32_t MapManager::CenterX() { return S().centerX; }
int32_t MapManager::CenterY() { return S().centerY; }
int32_t MapManager::CenterZ() { return S().centerZ; }
int32_t MapManager::AreaKey() { return S().areaKey; }
const MapGeometry& MapManager::Geometry() { return S().geometry; }
HeightCut& MapManager::GetHeightCut() { return S().cut; }
bool MapManager::CenterOnSurface() { return S().centerX < S().geometry.wrapWidth; }
int32_t MapManager::StaticsWindowColumn() { return S().windowColumn; }
int32_t MapManager::StaticsWindowRow() { return S().windowRow; }

int32_t MapManager::LoadedBlockCount() {
  return static_cast<int32_t>(std::count_if(std::begin(S().loaded), std::end(S().loaded), [](int32_t b) { return b != -1; }));
}

void MapManager::SetFacet(int facet) {
  int f = facet == 2 ? 2 : 0;
  if (f == S().geometryFacet) return;
  // The old map's statics go before the geometry changes, while their blocks still mean them.
  ForgetStaticsWindow();
  S().geometryFacet = f;
  S().geometry = GeometryOfFacet(f);
  PurgeDrawMap();
  ResetWalkState();
}

void MapManager::Invalidate() {
  ForgetStaticsWindow();
  PurgeDrawMap();
}

void MapManager::ForgetStaticsWindow() {
  // A static left in the world would be loaded a second time with its block.
  auto walk = Lists().world.Walk();
  while (CObj* o = walk.Take())
    if (!o->IsDynamic() && !o->IsMultiComponent()) o->Release();
  S().windowColumn = S().windowRow = kNoStaticsWindow;
  for (int32_t& b : S().loaded) b = -1;
}

MapManagerHooks& MapHooks() { return HookTableInstance<MapManagerHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_mapTableMadeAtLoad = (MapHooks(), true);

void MapManager::SetCenter(int32_t x, int32_t y, int32_t z, int32_t areaKey) {
  InvalidateWorldScreen();
  S().areaKey = areaKey;
  if (x == -1) return;
  S().centerX = x;
  S().centerY = y;
  S().centerZ = z;
  // The grid follows the centre even before the player is in the world.
  RecenterDrawMap();
  if (!PlayerIsInWorld()) return;
  LoadLandWindow();
  MapHooks().closeMissiles();
}

const uint8_t* MapManager::GetMapBlock(int32_t block) {
  const MapGeometry& g = S().geometry;
  if (block < 0 || block >= g.blocksWide * g.blocksHigh) return nullptr;
  int facet = DiffFacet();
  int32_t record = FindMapDiffRecord(block, facet);
  if (record >= 0) return CDHDCache::GetEntry(facet == 1 ? kMapDif1 : kMapDif0, record);
  return CDHDCache::GetEntry(kMap0, block);
}

const uint8_t* MapManager::GetStaticsBlock(int32_t block, int32_t* length, int32_t* extra) {
  int32_t scratch = 0;
  if (!length) length = &scratch;
  *length = 0;
  const MapGeometry& g = S().geometry;
  if (block < 0 || block >= g.blocksWide * g.blocksHigh) return nullptr;
  int facet = DiffFacet();
  int32_t record = FindStaticsDiffRecord(block, facet);
  if (record >= 0)
    return CDHDCache::GetCacheItem(facet == 1 ? kStaDifI1 : kStaDifI0, facet == 1 ? kStaDif1 : kStaDif0, record,
                                   length, extra);
  return CDHDCache::GetCacheItem(kStaIdx0, kStatics0, block, length, extra);
}

uint16_t MapManager::GetLandTile(int32_t x, int32_t y) {
  const MapGeometry& g = S().geometry;
  if (OffMap(g, x, y)) return kOffMapLandTile;
  const uint8_t* block = GetMapBlock(MapBlockNumber(x, y, g.blocksHigh));
  if (!block) return kOffMapLandTile;
  return SeasonLandTile(MapBlockCell(block, x, y).land);
}

int8_t MapManager::GetLandZ(int32_t x, int32_t y) {
  const MapGeometry& g = S().geometry;
  x = WrapOnce(x, g.mapWidth);
  y = WrapOnce(y, g.mapHeight);
  if (OffMap(g, x, y)) return 0;
  const int32_t number = MapBlockNumber(x, y, g.blocksHigh);
  const uint8_t* block = GetMapBlock(number);
  if (!block) return 0;
  const int8_t z = MapBlockCell(block, x, y).z;
  if (S().mapCheck) CheckMapBlock(number, block);
  return z;
}

void MapManager::GetCellCorners(int32_t x, int32_t y, int8_t out[4]) {
  if (OffMap(S().geometry, x, y)) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  out[0] = GetLandZ(x, y);
  out[1] = GetLandZ(x + 1, y);
  out[2] = GetLandZ(x + 1, y + 1);
  out[3] = GetLandZ(x, y + 1);
}

namespace {
// A difference along a wrapping axis brought within half its size.
int32_t Around(int32_t d, int32_t size) {
  d %= size;
  if (d > size / 2) d -= size;
  if (d < -size / 2) d += size;
  return d;
}
}  // namespace

MapPoint MapManager::GetOffset(MapPoint a, MapPoint b) {
  const MapGeometry& g = S().geometry;
  MapPoint d{b.x - a.x, b.y - a.y};
  if (a.x < g.wrapWidth && b.x < g.wrapWidth) {
    d.x = Around(d.x, g.wrapWidth);
    d.y = Around(d.y, g.wrapHeight);
  }
  return d;
}

MapPoint MapManager::WrapOnSurface(int32_t x, int32_t y) {
  const MapGeometry& g = S().geometry;
  return MapPoint{WrapOnce(x, g.wrapWidth), WrapOnce(y, g.wrapHeight)};
}

int32_t MapManager::GetDistance(MapPoint a, MapPoint b) {
  const MapGeometry& g = S().geometry;
  if ((a.x >= g.wrapWidth) != (b.x >= g.wrapWidth)) return kFarAway;
  const MapPoint d = GetOffset(a, b);
  return std::max(std::abs(d.x), std::abs(d.y));
}

int32_t MapManager::GetDistanceTo(MapPoint a, int32_t x, int32_t y) { return GetDistance(a, MapPoint{x, y}); }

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
