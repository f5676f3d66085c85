/*
 * Statics are made and placed directly, while a mobile goes through CObjectManager::HandleMove and
 * is then looked up by its serial. Worn items attach to a mobile that already exists. A figure
 * already in a draw list is taken out and added again once its state or equipment has changed.
 */
#include "tests/support/world_scene.h"

#include "render/hue_manager.h"
#include "tools/sampledata/lib/art_writers.h"
#include "world/object_manager.h"
#include "world/object_pools.h"

namespace testsupport {

CObj* PlaceStatic(uint16_t graphic, int x, int y, int z, uint16_t hue) {
  CObj* s = NewStaticObj(graphic);
  s->hue = hue;
  // Follows the assignment because the draw hue is worked out from hue.
  s->UpdateDrawHue();
  s->PlaceInWorld(x, y, z);
  return s;
}

// Coordinates are narrowed to 16 bits and the height to 8, so z must lie in -128..127. Fields not
// set here keep ObjectUpdate's defaults.
ObjectUpdate ServerUpdate(uint32_t serial, uint16_t graphic, int x, int y, int z, uint16_t amount) {
  ObjectUpdate u;
  u.serial = serial;
  u.graphic = graphic;
  u.x = static_cast<int16_t>(x);
  u.y = static_cast<int16_t>(y);
  u.z = static_cast<int8_t>(z);
  u.amount = amount;
  return u;
}

CMobile* PlaceMobile(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction, uint16_t hue) {
  ObjectUpdate u = ServerUpdate(serial, body, x, y, z);
  u.direction = direction;
  u.hue = hue;
  CObjectManager::HandleMove(u);
  auto* m = static_cast<CMobile*>(GetObjectBySerial(serial));
  if (!m) return nullptr;
  // Standing still long enough shows the standing frames; the figure is filed again with them.
  m->standing = 1;
  if (m->inList) {
    m->RemoveFromDrawList();
    m->AddToDrawList();
  }
  return m;
}

CDynamicObj* Wear(CMobile* mobile, uint32_t serial, uint16_t graphic, int layer, uint16_t hue) {
  CDynamicObj* item = NewDynamicObj(serial, graphic, 0);
  item->hue = hue;
  item->UpdateDrawHue();
  item->EquipOn(mobile, layer);
  if (mobile->inList) {
    mobile->RemoveFromDrawList();
    mobile->AddToDrawList();
  }
  return item;
}

void RefileFigures() {
  for (CMobile* m = Lists().mobiles.Head(); m; m = MobileList::Next(m))
    if (m->inList) {
      m->RemoveFromDrawList();
      m->AddToDrawList();
    }
}

void LoadSampleHues() {
  HueFileResult hues = ParseHuesFile(sampledata::MakeHuesFile());
  FixHueColors(hues.table);
  g_HueTable = hues.table;
}

}  // namespace testsupport
