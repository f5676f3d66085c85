#include "tools/sampledata/lib/acct_login_art.h"

#include <cstdlib>

#include "tools/sampledata/lib/art_canvas.h"

namespace sampledata {
namespace {

// A shield with a "K" on it.
void Emblem(IndexedFile& gumps) {
  const int w = 68, h = 80;
  Canvas c(w, h, 0);
  for (int y = 0; y < h; ++y) {
    const int half = y < 50 ? 32 : 32 - (y - 50) * 32 / 30;
    for (int x = w / 2 - half; x < w / 2 + half; ++x) {
      const bool rim = std::abs(x - w / 2) >= half - 3 || y < 3;
      c.Set(x, y, rim ? Colour(28, 22, 8) : Colour(4, 6, 16));
    }
  }
  c.TextCentred(0, 6, w, 50, u"K", Colour(30, 26, 12), 3);
  c.Put(gumps, 1418);
}

// A round button with an arrow pointing right: normal, lighter under the mouse, darker pressed.
void ArrowButton(IndexedFile& gumps, int32_t id, int shade) {
  const int w = 26, h = 26;
  Canvas c(w, h, 0);
  c.Disc(12, 12, 12, Colour(2, 2, 2));
  c.Disc(12, 12, 11, Shade(Colour(12, 8, 2), shade));
  for (int x = 7; x <= 18; ++x) {
    const int reach = x < 12 ? 2 : (18 - x);
    c.Fill(x, 12 - reach, 1, 2 * reach + 1, Colour(30, 28, 18));
  }
  c.Put(gumps, id);
}

void CheckBox(IndexedFile& gumps, int32_t id, bool on) {
  Canvas c(16, 16, Colour(3, 3, 4));
  c.Outline(0, 0, 16, 16, Colour(20, 17, 9));
  c.Bevel(1, 1, 14, 14, Colour(1, 1, 1), Colour(12, 10, 6));
  if (on) {
    // A tick: down to the bottom, then up to the right.
    for (int i = 0; i < 4; ++i) c.Fill(3 + i, 7 + i, 2, 2, Colour(8, 30, 8));
    for (int i = 0; i < 7; ++i) c.Fill(6 + i, 10 - i, 2, 2, Colour(8, 30, 8));
  }
  c.Put(gumps, id);
}

}  // namespace

void AddAccountLoginArt(IndexedFile& gumps) {
  PutNinePieceFrame(gumps, 5054, 16, Colour(14, 10, 4), Colour(3, 3, 5));
  Emblem(gumps);
  ArrowButton(gumps, 5540, 0);
  ArrowButton(gumps, 5541, 8);
  ArrowButton(gumps, 5542, -8);
  CheckBox(gumps, 210, false);
  CheckBox(gumps, 211, true);
}

}  // namespace sampledata
