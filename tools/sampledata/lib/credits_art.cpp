#include "tools/sampledata/lib/credits_art.h"

#include "tools/sampledata/lib/gump_canvas.h"

namespace sampledata {

void AddCreditsArt(IndexedFile& gumps) {
  ItemCanvas sky(640, 480);
  for (int y = 0; y < 480; ++y) sky.Fill(0, y, 640, 1, Rgb555(1, 1, 3 + y * 6 / 480));
  // A few stars, scattered by a fixed rule.
  for (int i = 0; i < 120; ++i) sky.Set((i * 197 + 31) % 640, (i * 89 + 7) % 400, Rgb555(24, 24, 28));
  sky.Disc(520, 80, 30, Rgb555(28, 28, 22));
  sky.PutGump(gumps, 1280);
}

}  // namespace sampledata
