#include "world/placement_preview.h"

#include <algorithm>

#include "render/draw_grid.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/tile_data.h"

CPlacementPreview* g_PlacementPreview = nullptr;

bool CPlacementPreview::End() {
  if (!hasList || active != 1) return false;
  Free();
  placementHeight = 0;
  active = 0;
  return true;
}

void CPlacementPreview::RemoveGhosts() {
  while (CPreviewObj* ghost = Lists().preview.Head()) {
    if (ghost->prevDraw) DirtyDrawItem(ghost->prevDraw);
    delete ghost;  // out of the world and the preview list
  }
}

int32_t GetPlacementZ(int32_t x, int32_t y) {
  int32_t base = 0;
  if (!MapManager::GetHeightCut().on) {
    int8_t c[4];
    MapManager::GetCellCorners(x, y, c);
    base = (c[1] + c[3]) / 2;
  }
  for (CObj* o = Lists().world.Head(); o; o = WorldList::Next(o)) {
    if (o->locX != x || o->locY != y || o->IsCulled()) continue;
    base = std::max<int32_t>(base, o->z + ItemTile(o->ArtId()).height);
  }
  return base == -127 ? 0 : base;
}
