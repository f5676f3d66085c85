#include "tools/sampledata/lib/placeholder_writer.h"

#include "core/le_bytes.h"
#include "tools/sampledata/lib/anim_writer.h"
#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/land_art.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/tiledata_writer.h"

namespace sampledata {

IndexedFile SampleGumps() { return SampleGumpArt(); }

IndexedFile SampleMultis() {
  IndexedFile multis(0x2000);
  auto component = [](std::vector<uint8_t>& b, uint16_t graphic, int16_t dx, int16_t dy, int16_t dz, uint32_t flags) {
    PutLE16(b, graphic);
    PutLE16(b, static_cast<uint16_t>(dx));
    PutLE16(b, static_cast<uint16_t>(dy));
    PutLE16(b, static_cast<uint16_t>(dz));
    PutLE32(b, flags);
  };
  // Multi 0, a small house: the deed post that stands for it, a floor, walls with a doorway in
  // the south wall, and a marker record that is not shown.
  std::vector<uint8_t> house;
  component(house, tile::kFlatTile, 0, 0, 0, 0);
  for (int16_t y = -1; y <= 1; ++y)
    for (int16_t x = -1; x <= 1; ++x) component(house, tile::kWoodFloor, x, y, 0, 1);
  for (int16_t i = -2; i <= 2; ++i) {
    component(house, kStaticWall, i, -2, 0, 1);
    if (i != 0) component(house, kStaticWall, i, 2, 0, 1);
    if (i != -2 && i != 2) {
      component(house, kStaticWall, -2, i, 0, 1);
      component(house, kStaticWall, 2, i, 0, 1);
    }
  }
  component(house, tile::kFlatTile, 0, 0, 0, 0);
  multis.Set(0, house);
  // Multi 1, a boat: a deck of 3 by 7 planks, a mast and a crate on deck.
  std::vector<uint8_t> boat;
  component(boat, tile::kWoodFloor, 0, 0, 0, 0);
  for (int16_t y = -3; y <= 3; ++y)
    for (int16_t x = -1; x <= 1; ++x) component(boat, tile::kWoodFloor, x, y, 0, 1);
  component(boat, tile::kMast, 0, 0, 0, 1);
  component(boat, tile::kCrate, 0, 2, 0, 1);
  multis.Set(1, boat);
  return multis;
}

bool WritePlaceholders(const std::string& folder) {
  return SampleAnimations().Write(folder, "anim.idx", "anim.mul") &&
         SampleTextures().Write(folder, "texidx.mul", "texmaps.mul") &&
         SampleGumps().Write(folder, "gumpidx.mul", "gumpart.mul") &&
         SampleMultis().Write(folder, "multi.idx", "multi.mul");
}

}  // namespace sampledata
