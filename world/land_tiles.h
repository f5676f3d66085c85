#pragma once
// The land draw items of the land window: a CFlatLandTile when a cell's four corners have one
// height, a CSlopedLandTile otherwise. Both come from pools (world/object_pools.h). Their drawing
// is the land renderer's; the world model needs their heights and their place in the draw grid.
#include <cstdint>

#include "render/draw_item.h"

class CFlatLandTile : public CDrawItem {
 public:
  CFlatLandTile() = default;
  void Init(uint16_t landId, int x, int y, int z);
  void Release() override;
  int IsLandTile() const override { return 1; }
  void CalcScreenRect() override;

  uint16_t landId = 0;

 protected:
  int32_t SortKey() const override { return z - 1; }
};

class CSlopedLandTile : public CDrawItem {
 public:
  CSlopedLandTile() = default;
  void Init(uint16_t landId, int x, int y, int z, const int8_t corners[4]);
  void Release() override;
  int IsLandTile() const override { return 1; }
  int IsSlopedLandTile() const override { return 1; }
  int GetTopZ() const override;
  int GetMinZ() const override;
  int GetCornerZ(int i) const override;
  void CalcScreenRect() override;

  uint16_t landId = 0;
  // Corner heights: top = cell (x, y), right = (x + 1, y), bottom = (x + 1, y + 1), left = (x, y + 1).
  int8_t corners[4] = {};

 protected:
  int32_t SortKey() const override { return GetTopZ() - 1; }
};

// The land id of a land draw item (IsLandTile: a CFlatLandTile or a CSlopedLandTile).
uint16_t LandIdOf(const CDrawItem& tile);
