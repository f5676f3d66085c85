// The context menu: a nine-piece frame (2620 to 2628) of 8-pixel corners and edges around a dark
// field, and the button that opens every entry (5602 up, 5606 down), an arrow pointing down.
#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/item_window_art.h"

namespace sampledata {

void AddPopupMenuArt(IndexedFile& gumps) {
  const uint16_t field = Rgb555(3, 3, 5), rim = Rgb555(20, 16, 8), rimDark = Rgb555(10, 8, 4);
  for (int piece = 0; piece < 9; ++piece) {
    const int col = piece % 3, row = piece / 3;
    ItemCanvas c(8, 8, field);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool edge = (col == 0 && x < 2) || (col == 2 && x > 5) || (row == 0 && y < 2) || (row == 2 && y > 5);
        if (edge) c.Set(x, y, (x + y) % 2 ? rim : rimDark);
      }
    c.PutGump(gumps, 2620 + piece);
  }
  for (int down = 0; down < 2; ++down) {
    ItemCanvas b(20, 12);
    b.Bevel(0, 0, 20, 12, down ? rimDark : rim, Rgb555(28, 24, 12), rimDark, down != 0);
    for (int i = 0; i < 4; ++i) b.Fill(6 + i, 3 + i, 8 - 2 * i, 1, field);
    b.PutGump(gumps, down ? 5606 : 5602);
  }
}

}  // namespace sampledata
