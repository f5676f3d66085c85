#include "world/land_tiles.h"

#include <algorithm>

#include "world/object_pools.h"
#include "world/player_movement.h"

void CFlatLandTile::Init(uint16_t id, int x, int y, int zz) {
  landId = id;
  locX = static_cast<int16_t>(x);
  locY = static_cast<int16_t>(y);
  z = static_cast<int16_t>(zz);
}

void CFlatLandTile::Release() {
  if (!FlatLandPool().Owns(this)) {
    delete this;
    return;
  }
  this->~CFlatLandTile();
  FlatLandPool().Give(this);
}

void CFlatLandTile::CalcScreenRect() {
  int32_t left = isoX * 22 - 22;
  int32_t top = isoY * 22 - z * 4;
  box = ScreenRect{left, top, left + 44, top + 44};
}

void CSlopedLandTile::Init(uint16_t id, int x, int y, int zz, const int8_t c[4]) {
  landId = id;
  locX = static_cast<int16_t>(x);
  locY = static_cast<int16_t>(y);
  z = static_cast<int16_t>(zz);
  for (int i = 0; i < 4; ++i) corners[i] = c[i];
  ComputeLighting();
}

void CSlopedLandTile::Release() {
  if (!SlopedLandPool().Owns(this)) {
    delete this;
    return;
  }
  this->~CSlopedLandTile();
  SlopedLandPool().Give(this);
}

int CSlopedLandTile::GetTopZ() const {
  return LandTileDiagonal(corners) ? (corners[0] + corners[2]) >> 1 : (corners[1] + corners[3]) >> 1;
}

int CSlopedLandTile::GetMinZ() const { return std::min({corners[0], corners[1], corners[2], corners[3]}); }

int CSlopedLandTile::GetCornerZ(int i) const {
  int c = ((i >> 1) + 1) & 3;
  if (i & 1) return corners[c];
  return (corners[c] + corners[(i >> 1) & 3]) >> 1;
}

void CSlopedLandTile::CalcScreenRect() {
  // The corner points' rows: top, right, bottom and left of the diamond raised by their heights.
  const int32_t m = isoY * 22;
  const int32_t ys[4] = {m - 4 * corners[0], m - 4 * corners[1] + 22, m - 4 * corners[2] + 44, m - 4 * corners[3] + 22};
  int32_t left = isoX * 22 - 22;
  box = ScreenRect{left, *std::min_element(ys, ys + 4), left + 44, *std::max_element(ys, ys + 4)};
}

uint16_t LandIdOf(const CDrawItem& tile) {
  return tile.IsSlopedLandTile() ? static_cast<const CSlopedLandTile&>(tile).landId
                                 : static_cast<const CFlatLandTile&>(tile).landId;
}
