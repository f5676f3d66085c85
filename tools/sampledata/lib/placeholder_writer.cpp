#include "tools/sampledata/lib/placeholder_writer.h"

#include "core/le_bytes.h"
#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/map_writer.h"

namespace sampledata {

IndexedFile PlaceholderAnimations() { return IndexedFile(0x10000); }

IndexedFile SampleTextures() {
  IndexedFile tex(0x4000);
  const uint16_t colours[] = {0x0001, 0x1A85, 0x4986, 0x7350, 0x113A};  // void, grass, dirt, sand, water
  for (uint16_t land = kLandVoid; land <= kLandWater; ++land) {
    std::vector<uint8_t> b;
    for (int i = 0; i < 64 * 64; ++i) PutLE16(b, static_cast<uint16_t>(colours[land] - ((i / 64 + i) % 5 == 0 ? 1 : 0)));
    tex.Set(land, b);
  }
  return tex;
}

IndexedFile SampleGumps() { return SampleGumpArt(); }

IndexedFile SampleMultis() {
  IndexedFile multis(0x2000);
  std::vector<uint8_t> b;
  auto component = [&b](uint16_t graphic, int16_t dx, int16_t dy, int16_t dz) {
    PutLE16(b, graphic);
    PutLE16(b, static_cast<uint16_t>(dx));
    PutLE16(b, static_cast<uint16_t>(dy));
    PutLE16(b, static_cast<uint16_t>(dz));
    PutLE32(b, 1);
  };
  for (int16_t i = -2; i <= 2; ++i) {
    component(kStaticWall, i, -2, 0);
    component(kStaticWall, i, 2, 0);
  }
  multis.Set(0, b);
  return multis;
}

bool WritePlaceholders(const std::string& folder) {
  return PlaceholderAnimations().Write(folder, "anim.idx", "anim.mul") &&
         SampleTextures().Write(folder, "texidx.mul", "texmaps.mul") &&
         SampleGumps().Write(folder, "gumpidx.mul", "gumpart.mul") &&
         SampleMultis().Write(folder, "multi.idx", "multi.mul");
}

}  // namespace sampledata
