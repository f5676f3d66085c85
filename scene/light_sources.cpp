/*
 * Turns a light object into a shape and the screen rectangle it covers. PlaceLight goes from the
 * light to its holder, its id, the shape and then the footprint, and gives up when the holder is
 * not shown or the shape is unusable. DirtyLightOf works out the same rectangle without the
 * visibility test, so the area of a light just hidden or taken off the grid can still be
 * repainted.
 */
#include "scene/light_sources.h"

#include "core/config.h"
#include "render/dirty_rects.h"
#include "render/light_manager.h"
#include "world/draw_grid.h"
#include "world/dynamic_obj.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/player_movement.h"
#include "world/tile_data.h"

namespace {

bool IsAlwaysGreenLight(uint32_t graphic) {
  return (graphic >= 14612 && graphic <= 14633) || (graphic >= 15874 && graphic <= 15883);
}

}  // namespace

const CObj* LightHolder(const CObj* light) {
  if (light->IsDynamic()) {
    const CObj* container = static_cast<const CDynamicObj*>(light)->container;
    if (container) return container;
  }
  return light;
}

int32_t LightIdOf(const CObj* light, bool coloured) {
  if (coloured && IsAlwaysGreenLight(light->graphic)) return 2;
  if (LightHolder(light) == light) return light->direction;
  return ItemTile(light->graphic).extra;
}

ScreenRect LightFootprint(const CObj* h, const LightShape& shape) {
  const int32_t mapW = MapManager::Geometry().mapWidth;
  const int32_t vx = DrawViewX(), vy = DrawViewY();
  int32_t cx, cy;
  if (h->IsMobile()) {
    const auto* m = static_cast<const CMobile*>(h);
    const int32_t baseX = (m->locX - m->locY + mapW) * 22, baseY = (m->locX + m->locY) * 22 + (5 - m->drawZ) * 4;
    // The player's step offset is added while another mobile's is subtracted, so the branches
    // differ in sign as well as in source.
    if (m->IsPlayer()) {
      cx = baseX - vx + 1 + PlayerWalk().stepOffsetX;
      cy = baseY - vy + PlayerWalk().stepOffsetY;
    } else {
      cx = baseX - m->stepOffsetX - vx + 1;
      cy = baseY - m->stepOffsetY - vy;
    }
  } else {
    cx = h->isoX * 22 - vx;
    cy = h->isoY * 22 - 4 * h->z - vy + 43;
  }
  // Centred on the point, then raised 22 pixels: a 100 x 80 shape at (300, 200) gives left 250,
  // top 138, right 350, bottom 218.
  const int32_t left = cx - shape.width / 2, top = cy - shape.height / 2 - 22;
  return ScreenRect{left, top, left + shape.width, top + shape.height};
}

bool IsLightCovered(const CObj* h) {
  for (const CDrawItem* item = GetDrawCellHead(h->locX + 1, h->locY + 1); item; item = item->nextDraw) {
    // With a holder at height 10, an item at 14 is skipped and one at 15 is tested.
    if (item->z <= h->z + 4 || item->IsMobile() || item->IsBigMobComponent() || item->IsCulled()) continue;
    if (item->IsLandTile() || !(item->GetTileFlags() & 0x4)) return true;
  }
  return false;
}

bool PlaceLight(const CObj* light, bool coloured, PlacedLight& out) {
  const CObj* h = LightHolder(light);
  if (h->IsCulled() || !h->inList) return false;
  const LightShape& shape = thelightthingie::Shape(LightIdOf(light, coloured));
  if (!shape.Valid()) return false;
  out.holder = h;
  out.shape = shape;
  out.footprint = LightFootprint(h, shape);
  out.kind = LightKindOf(light->graphic);
  return true;
}

void DirtyLightOf(CObj* light) {
  if (!light) return;
  const LightShape& shape = thelightthingie::Shape(LightIdOf(light, Config().coloredLighting));
  if (!shape.Valid()) return;
  DirtyRect(LightFootprint(LightHolder(light), shape));
}
