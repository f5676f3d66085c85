// The stack amount window (2140): a slider track at (28, 16) 136 pixels long with its knob (2117,
// hovered 2118), the amount's field from x 26 below it and the OK button (2141 up, 2142 down) at
// (102, 37).
#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/item_window_art.h"

namespace sampledata {

void AddStackAmountArt(IndexedFile& gumps) {
  const uint16_t face = Rgb555(18, 16, 12), light = Rgb555(26, 24, 18), dark = Rgb555(8, 7, 5);
  ItemCanvas c(176, 64);
  c.Bevel(0, 0, 176, 64, face, light, dark);
  c.Text(8, 4, "HOW MANY?", Rgb555(4, 3, 2));
  c.Bevel(28, 20, 150 - 14, 6, dark, dark, light, true);
  c.Bevel(26, 38, 72, 20, Rgb555(28, 27, 22), dark, light, true);
  c.PutGump(gumps, 2140);

  for (int hover = 0; hover < 2; ++hover) {
    ItemCanvas knob(14, 14);
    knob.Disc(7, 7, 6, hover ? Rgb555(31, 26, 10) : Rgb555(24, 18, 6));
    knob.Disc(7, 7, 2, dark);
    knob.PutGump(gumps, 2117 + hover);
  }
  for (int down = 0; down < 2; ++down) {
    ItemCanvas ok(40, 22);
    ok.Bevel(0, 0, 40, 22, down ? Rgb555(10, 16, 8) : Rgb555(14, 22, 10), light, dark, down != 0);
    ok.CentredText(down, down, 40, 22, "OK", Rgb555(31, 31, 28));
    ok.PutGump(gumps, 2141 + down);
  }
}

}  // namespace sampledata
