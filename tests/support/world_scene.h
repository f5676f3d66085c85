#pragma once
// Building a world to draw as the server's packets would fill it: statics, mobiles standing still,
// items worn on their layers. Used by the renderer's tests and benchmarks; no test framework needed.
// (Land comes from map files through the map manager's land window.)
#include <cstdint>

class CDynamicObj;
class CMobile;
class CObj;
struct ObjectUpdate;

namespace testsupport {

// A server update of an object at a cell (the argument of CObjectManager::HandleMove).
ObjectUpdate ServerUpdate(uint32_t serial, uint16_t graphic, int x, int y, int z = 0, uint16_t amount = 1);

struct TerrainCell {
  uint16_t land = 1;
  int8_t z = 0;
};
CObj* PlaceStatic(uint16_t graphic, int x, int y, int z = 0, uint16_t hue = 0);
// A mobile as a server update makes it, facing `direction`, standing still.
CMobile* PlaceMobile(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction, uint16_t hue = 0);
// Puts an item on a layer of a mobile as the equipment packets do, and files the figure again.
CDynamicObj* Wear(CMobile* mobile, uint32_t serial, uint16_t graphic, int layer, uint16_t hue = 0);
// Files every listed figure again (their boxes follow their equipment and state).
void RefileFigures();
// The sample installation's hues in the hue table.
void LoadSampleHues();

}  // namespace testsupport
