// The secure trade window (2150): two framed places for the panes (the player's at 46, 88, the
// partner's at 192, 71), the places of the names (the player's from x 84 at row 40, the partner's
// ending at x 260 at row 170) and the accept boxes (52, 29 and 266, 160): 2151 clear, 2152 clear and
// hovered, 2153 ticked, 2154 ticked and hovered.
#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/item_window_art.h"

namespace sampledata {

void AddTradeArt(IndexedFile& gumps) {
  const uint16_t wood = Rgb555(15, 10, 5), light = Rgb555(22, 16, 9), dark = Rgb555(7, 4, 2);
  const uint16_t ink = Rgb555(30, 28, 20);
  ItemCanvas c(330, 230);
  c.Bevel(0, 0, 330, 230, wood, light, dark);
  c.Text(120, 8, "SECURE TRADE", ink);
  c.Bevel(42, 84, 118, 70, dark, dark, light, true);
  c.Bevel(188, 67, 118, 70, dark, dark, light, true);
  c.Text(74, 30, "ACCEPT", ink);
  c.Text(214, 162, "ACCEPT", ink);
  c.Fill(84, 55, 100, 1, light);
  c.Fill(160, 184, 100, 1, light);
  c.PutGump(gumps, 2150);

  for (int i = 0; i < 4; ++i) {
    const bool ticked = i >= 2, hovered = i % 2 == 1;
    ItemCanvas box(16, 16);
    box.Bevel(0, 0, 16, 16, hovered ? Rgb555(26, 24, 16) : Rgb555(22, 20, 14), dark, light, true);
    if (ticked) {
      box.Line(3, 8, 6, 12, Rgb555(4, 20, 4));
      box.Line(6, 12, 12, 3, Rgb555(4, 20, 4));
      box.Line(4, 8, 7, 12, Rgb555(4, 20, 4));
    }
    box.PutGump(gumps, 2151 + i);
  }
}

}  // namespace sampledata
