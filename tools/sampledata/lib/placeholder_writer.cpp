#include "tools/sampledata/lib/placeholder_writer.h"

#include "core/le_bytes.h"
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

IndexedFile SampleGumps() {
  IndexedFile gumps(0x10000);
  // A 32 x 32 box: a light frame around a dark centre; each row is runs {length << 16 | colour}.
  const int w = 32, h = 32;
  std::vector<uint8_t> rows;
  std::vector<uint32_t> starts;
  for (int y = 0; y < h; ++y) {
    starts.push_back(static_cast<uint32_t>(h + rows.size() / 4));
    if (y == 0 || y == h - 1) {
      PutLE32(rows, (static_cast<uint32_t>(w) << 16) | 0x6318);
    } else {
      PutLE32(rows, (1u << 16) | 0x6318);
      PutLE32(rows, (static_cast<uint32_t>(w - 2) << 16) | 0x1084);
      PutLE32(rows, (1u << 16) | 0x6318);
    }
  }
  std::vector<uint8_t> entry;
  for (uint32_t s : starts) PutLE32(entry, s);
  entry.insert(entry.end(), rows.begin(), rows.end());
  gumps.Set(0, entry, (w << 16) | h);
  return gumps;
}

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
