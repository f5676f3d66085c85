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
  int32_t left = isoX * 22 - 22;
  int32_t top = isoY * 22 - corners[0] * 4;
  int32_t bottom = isoY * 22 + 44 - corners[2] * 4;
  int32_t hi = std::max({corners[0], corners[1], corners[2], corners[3]});
  int32_t lo = std::min({corners[0], corners[1], corners[2], corners[3]});
  top = std::min(top, isoY * 22 - hi * 4);
  bottom = std::max(bottom, isoY * 22 + 44 - lo * 4);
  box = ScreenRect{left, top, left + 44, bottom};
}

uint16_t LandIdOf(const CDrawItem& tile) {
  return tile.IsSlopedLandTile() ? static_cast<const CSlopedLandTile&>(tile).landId
                                 : static_cast<const CFlatLandTile&>(tile).landId;
}
