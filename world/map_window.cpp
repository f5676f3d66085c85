// The map manager's windows around the centre: the 37 x 37 land tiles, the 6 x 6 blocks of statics,
// the wrap of the surface and the height cut.
#include <algorithm>
#include <vector>

#include "world/draw_grid.h"
#include "world/land_tiles.h"
#include "world/map_records.h"
#include "world/map_state.h"
#include "world/object_manager.h"
#include "world/object_pools.h"
#include "world/object_windows.h"
#include "world/tile_data.h"

namespace {

MapState& S() { return TheMapState(); }

bool HasLandTileAt(int32_t x, int32_t y) {
  for (CDrawItem* n = GetDrawCellHead(x, y); n; n = n->nextDraw)
    if (n->IsLandTile() && n->locX == x && n->locY == y) return true;
  return false;
}

// A cell's height straight from its map block, without wrapping; false when it is off the map.
bool RawCellHeight(const MapGeometry& g, int32_t x, int32_t y, int8_t& z) {
  if (OffMap(g, x, y)) return false;
  const uint8_t* block = MapManager::GetMapBlock(MapBlockNumber(x, y, g.blocksHigh));
  z = block ? MapBlockCell(block, x, y).z : 0;
  return true;
}

// A textured cell whose corners are level is still drawn sloped when a cell of the 4 x 4 around it
// has another height (so its texture meets the neighbours' without a seam).
bool NeighboursDiffer(const MapGeometry& g, int32_t x, int32_t y, int8_t height) {
  bool differ = false;
  for (int32_t dy = -1; dy <= 2; ++dy)
    for (int32_t dx = -1; dx <= 2; ++dx) {
      int8_t z = 0;
      if (!RawCellHeight(g, x + dx, y + dy, z)) return false;
      if (z != height) differ = true;
    }
  return differ;
}

void CreateLandTile(int32_t x, int32_t y, bool surface) {
  const MapGeometry& g = S().geometry;
  const MapPoint lookup = surface ? MapManager::WrapOnSurface(x, y) : MapPoint{x, y};
  const int32_t lx = lookup.x, ly = lookup.y;
  const bool off = OffMap(g, lx, ly);
  uint16_t id = 0;
  if (!surface && (x < g.wrapWidth || x >= g.mapWidth || y < 0 || y >= g.wrapHeight))
    id = kDungeonBorderLand;
  else
    id = MapManager::GetLandTile(lx, ly);
  id &= 0x7FFF;
  int8_t c[4] = {0, 0, 0, 0};
  if (!off) MapManager::GetCellCorners(lx, ly, c);

  bool sloped = false;
  if (LandTile(id).texture != 0) {
    if (c[0] != c[1] || c[1] != c[2] || c[2] != c[3])
      sloped = true;
    else
      sloped = NeighboursDiffer(g, lx, ly, c[0]);
  }
  const auto cellX = static_cast<int16_t>(x), cellY = static_cast<int16_t>(y);
  if (sloped) {
    auto height = static_cast<int8_t>((c[0] + c[1] + c[2] + c[3]) >> 2);
    NewSlopedLandTile(id, LandCell{cellX, cellY, height}, c)->AddToDrawList();
  } else {
    NewFlatLandTile(id, LandCell{cellX, cellY, c[0]})->AddToDrawList();
  }
}

void FollowWithHeightCut() {
  MapState& s = S();
  int32_t land = 0;
  for (CDrawItem* n = GetDrawCellHead(s.centerX, s.centerY); n; n = n->nextDraw)
    if (n->IsLandTile()) {
      land = n->z;
      break;
    }
  const int32_t limit = s.centerZ + 16;
  HeightCut& cut = s.cut;
  if (land > limit) {
    if (!cut.on) {
      DrawHooks().clearGameViewRows();
      cut.on = true;
      cut.height = limit;
      InvalidateWorldScreen();
    } else if (cut.height != limit) {
      cut.height = limit;
      InvalidateWorldScreen();
    }
  } else if (cut.on) {
    cut.on = false;
    InvalidateWorldScreen();
  }
}

void LoadBlockStatics(int32_t block, int32_t blockX, int32_t blockY) {
  int32_t length = 0, extra = 0;
  const uint8_t* bytes = MapManager::GetStaticsBlock(block, &length, &extra);
  if (!bytes || length <= 0) return;
  // Copied out first: making the objects reads the data cache again.
  const std::vector<StaticRecord> records = ParseStaticRecords(ByteSpan(bytes, static_cast<std::size_t>(length)));
  for (const StaticRecord& r : records) {
    CObj* o = NewStaticObj(r.graphic >= 0x4000 ? 1 : r.graphic);
    if (ItemTileFlags(o->graphic) & TileFlag::LightSource) o->direction = ItemTile(o->graphic).quality;
    o->hue = r.hue;
    o->UpdateDrawHue();
    o->PlaceInWorld(blockX * 8 + r.x, blockY * 8 + r.y, r.z);
  }
}

// The loaded statics blocks are kept by their place in the window (block column and row, which
// may lie past the map's edges on the surface), packed into one number.
constexpr int32_t kBlockKeyBias = 64, kBlockKeyStride = 2048;
int32_t WindowBlockKey(int32_t bx, int32_t by) { return (bx + kBlockKeyBias) * kBlockKeyStride + by + kBlockKeyBias; }
int32_t WindowBlockColumn(int32_t key) { return key / kBlockKeyStride - kBlockKeyBias; }
int32_t WindowBlockRow(int32_t key) { return key % kBlockKeyStride - kBlockKeyBias; }
int32_t WrapBlock(int32_t b, int32_t blocks) { return ((b % blocks) + blocks) % blocks; }

// After a wrap: every drawn item moves by the wrap size. The wrap sizes are multiples of 64, so each
// stays in its grid cell; taking it out and back recomputes its box and projection. The statics
// window and its loaded blocks move with them, so nothing is loaded twice.
void ShiftDrawnItems(int32_t sx, int32_t sy) {
  MapState& s = S();
  const int32_t bdx = sx >> 3, bdy = sy >> 3;
  for (int32_t& b : s.loaded)
    if (b != -1) b = WindowBlockKey(WindowBlockColumn(b) + bdx, WindowBlockRow(b) + bdy);
  if (s.windowColumn != kNoStaticsWindow) {
    s.windowColumn += bdx;
    s.windowRow += bdy;
  }
  InvalidateWorldScreen();
  std::vector<CDrawItem*> items;
  for (auto& row : DrawMap().table)
    for (CDrawItem* head : row)
      for (CDrawItem* n = head; n; n = n->nextDraw)
        if (!n->IsBigMobComponent()) items.push_back(n);  // a figure re-makes its parts
  for (CDrawItem* n : items) {
    n->locX = static_cast<int16_t>(n->locX + sx);
    n->locY = static_cast<int16_t>(n->locY + sy);
  }
  for (CDrawItem* n : items) {
    if (!IsLiveObject(n) || !n->inList) continue;
    n->RemoveFromDrawList();
    n->AddToDrawList();
  }
}

}  // namespace

void MapManager::LoadLandWindow() {
  RecenterDrawMap();
  LoadStatics();
  MapState& s = S();
  const bool surface = CenterOnSurface();
  for (int32_t y = s.centerY - kLandWindowRadius; y <= s.centerY + kLandWindowRadius; ++y)
    for (int32_t x = s.centerX - kLandWindowRadius; x <= s.centerX + kLandWindowRadius; ++x)
      if (!HasLandTileAt(x, y)) CreateLandTile(x, y, surface);
  WindowServices().rebuildRadar();
  FollowWithHeightCut();
}

void MapManager::LoadStatics() {
  MapState& s = S();
  const MapGeometry& g = s.geometry;
  const int32_t column = (s.centerX - kLandWindowRadius) >> 3;
  const int32_t row = (s.centerY - kLandWindowRadius) >> 3;
  if (column == s.windowColumn && row == s.windowRow) return;
  auto inWindow = [&](int32_t bx, int32_t by) {
    return bx >= column && bx < column + kStaticsWindowBlocks && by >= row && by < row + kStaticsWindowBlocks;
  };
  {
    auto walk = Lists().world.Walk();
    while (CObj* o = walk.Take())
      if (!o->IsDynamic() && !o->IsMultiComponent() && !inWindow(o->locX >> 3, o->locY >> 3)) o->Release();
  }
  for (int32_t& b : s.loaded)
    if (b != -1 && !inWindow(WindowBlockColumn(b), WindowBlockRow(b))) b = -1;
  // On the surface the window runs across the seam: a block past an edge is looked up wrapped (past
  // the east edge lie the west edge's blocks, not the dungeons'), and its statics stand at the
  // window's own, unwrapped cells, as the land does.
  const bool surface = CenterOnSurface();
  for (int32_t by = row; by < row + kStaticsWindowBlocks; ++by) {
    const int32_t lookupRow = surface ? WrapBlock(by, g.wrapHeight >> 3) : by;
    if (lookupRow < 0 || lookupRow >= g.blocksHigh) continue;
    for (int32_t bx = column; bx < column + kStaticsWindowBlocks; ++bx) {
      const int32_t lookupColumn = surface ? WrapBlock(bx, g.wrapWidth >> 3) : bx;
      if (lookupColumn < 0 || lookupColumn >= g.blocksWide) continue;
      const int32_t key = WindowBlockKey(bx, by);
      if (std::find(std::begin(s.loaded), std::end(s.loaded), key) != std::end(s.loaded)) continue;
      LoadBlockStatics(lookupColumn * g.blocksHigh + lookupRow, bx, by);
      int32_t* slot = std::find(std::begin(s.loaded), std::end(s.loaded), -1);
      if (slot != std::end(s.loaded)) *slot = key;
    }
  }
  s.windowColumn = column;
  s.windowRow = row;
}

void MapManager::MoveCenter(int32_t dx, int32_t dy, int32_t z) {
  MapState& s = S();
  const MapGeometry& g = s.geometry;
  if (CenterOnSurface()) {
    const int32_t x = s.centerX + dx, y = s.centerY + dy;
    s.centerX = WrapOnce(x, g.wrapWidth);
    s.centerY = WrapOnce(y, g.wrapHeight);
    // Crossing the wrap moves everything drawn by the wrap size instead of reloading it.
    if (s.centerX != x || s.centerY != y) ShiftDrawnItems(s.centerX - x, s.centerY - y);
  } else {
    s.centerX += dx;
    s.centerY += dy;
  }
  s.centerZ = z;
  if (PlayerIsInWorld()) LoadLandWindow();
}
