#include "tools/sampledata/lib/game_area_edge_art.h"

#include "tools/sampledata/lib/art_pixels.h"

namespace sampledata {
namespace {

// The rail's grain across its thickness t (0 outer edge), with a notch every 32 pixels along it.
uint16_t Rail(int along, int t) {
  if (along % 32 == 0) return Colour555(6, 4, 2);
  const int shade = t == 0 || t == 7 ? 8 : 14 - (t % 3);
  return Colour555(shade + 4, shade, shade / 2);
}

}  // namespace

void AddGameAreaEdgeArt(IndexedFile& gumps) {
  ArtImage555 h{32, 8, std::vector<uint16_t>(32 * 8)};
  ArtImage555 v{8, 32, std::vector<uint16_t>(8 * 32)};
  for (int a = 0; a < 32; ++a)
    for (int t = 0; t < 8; ++t) {
      h.pixels[static_cast<std::size_t>(t * 32 + a)] = Rail(a, t);
      v.pixels[static_cast<std::size_t>(a * 8 + t)] = Rail(a, t);
    }
  SetGumpArt(gumps, 2700, h);
  SetGumpArt(gumps, 2701, v);
}

}  // namespace sampledata
