#include "tools/sampledata/lib/placeholder_writer.h"

#include "core/le_bytes.h"
#include "tools/sampledata/lib/anim_writer.h"
#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/land_art.h"
#include "tools/sampledata/lib/map_writer.h"

namespace sampledata {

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
  return SampleAnimations().Write(folder, "anim.idx", "anim.mul") &&
         SampleTextures().Write(folder, "texidx.mul", "texmaps.mul") &&
         SampleGumps().Write(folder, "gumpidx.mul", "gumpart.mul") &&
         SampleMultis().Write(folder, "multi.idx", "multi.mul");
}

}  // namespace sampledata
