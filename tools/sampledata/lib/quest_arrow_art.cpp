// The quest arrow: eight arrows (4500 to 4507) pointing the way the map directions run on the
// screen: 4501 north (up and right), 4502 north-east (right), and on clockwise to 4507 west (up and
// left) and 4500 north-west (up).
#include <cmath>
#include <numbers>

#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/item_window_art.h"

namespace sampledata {

void AddQuestArrowArt(IndexedFile& gumps) {
  const uint16_t body = Rgb555(31, 24, 4), edge = Rgb555(12, 6, 0);
  for (int art = 0; art < 8; ++art) {
    // 4500 points up; each next art turns one eighth clockwise.
    const double a = art * std::numbers::pi / 4;
    const double ux = std::sin(a), uy = -std::cos(a);
    ItemCanvas c(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const double px = x - 15.5, py = y - 15.5;
        const double along = px * ux + py * uy, across = -px * uy + py * ux;
        const bool head = along > 2 && along < 14 && std::abs(across) < (14 - along) * 0.8;
        const bool shaft = along >= -13 && along <= 2 && std::abs(across) < 3;
        if (head || shaft) c.Set(x, y, body);
      }
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (!c.At(x, y) && (c.At(x - 1, y) == body || c.At(x + 1, y) == body || c.At(x, y - 1) == body ||
                            c.At(x, y + 1) == body))
          c.Set(x, y, edge);
    c.PutGump(gumps, 4500 + art);
  }
}

}  // namespace sampledata
