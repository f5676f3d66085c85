#include "tools/sampledata/lib/target_bar_art.h"

#include "tools/sampledata/lib/art_pixels.h"

namespace sampledata {

void AddTargetBarArt(IndexedFile& gumps) {
  ArtImage555 frame = Plate(36, 8, Colour555(4, 4, 4), Colour555(24, 24, 24));
  SetGumpArt(gumps, 4200, frame);
  // The fill keeps the frame's rim free: ink on rows 2 to 5 from column 1.
  ArtImage555 fill{34, 8, std::vector<uint16_t>(34 * 8, 0)};
  FillRect(fill, 1, 2, 34, 6, Colour555(26, 26, 26));
  SetGumpArt(gumps, 4201, fill);
}

}  // namespace sampledata
