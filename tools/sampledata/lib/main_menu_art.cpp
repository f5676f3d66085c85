#include "tools/sampledata/lib/main_menu_art.h"

#include "tools/sampledata/lib/art_canvas.h"

namespace sampledata {
namespace {

// Grey stone blocks, 32 x 32, with dark joints.
void StoneTile(IndexedFile& gumps) {
  Canvas c(32, 32, Colour(7, 7, 8));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int speckle = ((x * 7 + y * 13) % 5) - 2;
      c.Set(x, y, Colour(7 + speckle / 2, 7 + speckle / 2, 8 + speckle / 2));
    }
  c.Fill(0, 15, 32, 1, Colour(3, 3, 4));
  c.Fill(0, 31, 32, 1, Colour(3, 3, 4));
  c.Fill(15, 0, 1, 15, Colour(3, 3, 4));
  c.Fill(31, 16, 1, 15, Colour(3, 3, 4));
  c.Put(gumps, 3604);
}

// Night over the isles: a sky fading to the horizon with stars and the moon, dark hills, the sea
// with lighter bands. The column of the frame buttons on the left is left clear for the stone.
void Backdrop(IndexedFile& gumps) {
  const int w = 640, h = 480, column = 128, horizon = 250;
  Canvas c(w, h, 0);
  c.VerticalGradient(column, 0, w - column, horizon, Colour(1, 2, 7), Colour(9, 7, 14));
  for (int i = 0; i < 90; ++i) {
    const int x = column + (i * 197) % (w - column), y = (i * 89) % (horizon - 60);
    c.Set(x, y, Colour(26, 26, 22));
  }
  c.Disc(540, 80, 26, Colour(28, 27, 21));
  c.Disc(550, 74, 22, Colour(6, 5, 11));  // the moon's shadowed part: a crescent
  for (int x = column; x < w; ++x) {
    const int hill = horizon - 30 + ((x * 37) % 23) - ((x / 3) % 17);
    c.Fill(x, hill, 1, horizon - hill, Colour(3, 4, 6));
  }
  for (int y = horizon; y < h; ++y)
    for (int x = column; x < w; ++x) {
      const bool band = ((y * 3 + x / 24) % 29) < 2;
      c.Set(x, y, band ? Colour(5, 9, 14) : Colour(1, 4, 9));
    }
  c.Fill(column, 0, 2, h, Colour(18, 15, 8));
  c.Put(gumps, 5500);
}

// The title over the sea: "KESTRA ONLINE" in large gold letters on a dark banner, which lies
// across the middle of the picture (the rest is transparent).
void Title(IndexedFile& gumps) {
  const int w = 640, h = 300, bannerTop = h / 2 - 28;
  Canvas c(w, h, 0);
  c.Fill(136, bannerTop, 496, 56, Colour(3, 2, 6));
  c.Outline(136, bannerTop, 496, 56, Colour(18, 14, 5));
  c.TextCentred(136, bannerTop, 496, 56, u"KESTRA ONLINE", Colour(30, 24, 8), 3);
  c.Put(gumps, 5536);
}

}  // namespace

void AddMainMenuArt(IndexedFile& gumps) {
  StoneTile(gumps);
  Backdrop(gumps);
  Title(gumps);
  const uint16_t face = Colour(12, 8, 3);
  PutLabelButtons(gumps, 5507, 5508, 5509, 100, 22, u"Credits", face);
  PutLabelButtons(gumps, 5510, 5511, 5512, 100, 22, u"Back", face);
  PutLabelButtons(gumps, 5513, 5514, 5515, 80, 22, u"Quit", Colour(16, 4, 3));
  PutLabelButtons(gumps, 5516, 5517, 5518, 100, 22, u"My Account", face);
  PutLabelButtons(gumps, 5519, 5520, 5521, 100, 22, u"Web Site", face);
  PutLabelButtons(gumps, 5522, 5523, 5524, 100, 22, u"Register", face);
  PutLabelButtons(gumps, 5525, 5526, 5527, 100, 22, u"Support", face);
}

}  // namespace sampledata
