#pragma once
// The land draw items of the land window: a CFlatLandTile when a cell's four corners have one
// height, a CSlopedLandTile otherwise. Both come from pools (world/object_pools.h). Their drawing
// and culling are the land renderer's (scene/land_tile_draw.cpp, scene/culling.cpp); the world
// model needs their heights and their place in the draw grid.
#include <cstdint>

#include "world/draw_item.h"
#include "world/land_sprite.h"

class CFlatLandTile : public CDrawItem {
 public:
  CFlatLandTile() = default;
  void Init(uint16_t landId, int x, int y, int z);
  void Release() override;
  int IsLandTile() const override { return 1; }
  int IsCulled() const override;
  void CalcScreenRect() override;
  void Draw(const ScreenRect& clip) override;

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
  int IsCulled() const override;
  void CalcScreenRect() override;
  void Draw(const ScreenRect& clip) override;
  // The corner lights, the two triangles and their highest corners, and the back-facing flag, from
  // the heights of the cell and its eight neighbours (once, at Init).
  void ComputeLighting();

  uint16_t landId = 0;
  // Corner lights (darkness rows 0..15) for the corners top, right, bottom, left.
  int32_t cornerLights[4] = {};
  // The two triangles as corner indices (0 top, 1 right, 2 bottom, 3 left), first then second.
  int32_t triangles[6] = {};
  // The highest corner of each triangle.
  int32_t highCorners[2] = {};
  // Corner heights: top = cell (x, y), right = (x + 1, y), bottom = (x + 1, y + 1), left = (x, y + 1).
  int8_t corners[4] = {};
  // 1 when the bottom height is at least the top height + 11: the tile faces away and is not drawn.
  int32_t backFacing = 0;
  // The cell as last drawn, for the next frames.
  LandSprite sprite;

 protected:
  int32_t SortKey() const override { return GetTopZ() - 1; }
};

// The land id of a land draw item (IsLandTile: a CFlatLandTile or a CSlopedLandTile).
uint16_t LandIdOf(const CDrawItem& tile);
