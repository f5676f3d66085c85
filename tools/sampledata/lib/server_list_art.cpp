#include "tools/sampledata/lib/server_list_art.h"

#include <cstdlib>

#include "tools/sampledata/lib/art_canvas.h"

namespace sampledata {
namespace {

const uint16_t kBar = Colour(10, 8, 5);
const uint16_t kInk = Colour(30, 28, 18);

// An arrow button of the scroll bar, 16 x 21, pointing up or down.
void ScrollArrow(IndexedFile& gumps, int32_t id, bool up, bool pressed) {
  Canvas c(16, 21, pressed ? Shade(kBar, -8) : kBar);
  c.Outline(0, 0, 16, 21, Colour(1, 1, 1));
  c.Bevel(1, 1, 14, 19, pressed ? Shade(kBar, -12) : Shade(kBar, 12), pressed ? Shade(kBar, 12) : Shade(kBar, -12));
  for (int row = 0; row < 6; ++row) {
    const int y = up ? 7 + row : 13 - row;
    c.Fill(8 - row, y, 2 * row, 1, kInk);
  }
  c.Put(gumps, id);
}

void ScrollParts(IndexedFile& gumps) {
  ScrollArrow(gumps, 250, true, false);
  ScrollArrow(gumps, 251, true, true);
  ScrollArrow(gumps, 252, false, false);
  ScrollArrow(gumps, 253, false, true);
  Canvas thumb(16, 16, Colour(20, 16, 8));
  thumb.Outline(0, 0, 16, 16, Colour(1, 1, 1));
  thumb.Bevel(1, 1, 14, 14, Colour(28, 24, 14), Colour(10, 8, 4));
  thumb.Fill(4, 6, 8, 1, Colour(8, 6, 3));
  thumb.Fill(4, 9, 8, 1, Colour(8, 6, 3));
  thumb.Put(gumps, 254);
  for (int id : {255, 256, 257}) {
    Canvas track(16, id == 256 ? 8 : 4, Colour(3, 3, 3));
    track.Fill(0, 0, 1, track.height, Colour(1, 1, 1));
    track.Fill(15, 0, 1, track.height, Colour(1, 1, 1));
    track.Fill(7, 0, 2, track.height, Colour(6, 5, 3));
    track.Put(gumps, id);
  }
}

// A framed plate for a picture: under the server list it holds the arrow that picks the remembered
// shard, on the profession page each profession's picture (drawn 9, 8 into it) and the chosen one.
void Plate(IndexedFile& gumps) {
  const int w = 80, h = 79;
  Canvas c(w, h, Colour(5, 4, 3));
  c.Outline(0, 0, w, h, Colour(1, 1, 1));
  c.Bevel(1, 1, w - 2, h - 2, Colour(16, 13, 7), Colour(2, 2, 2));
  c.Outline(6, 5, w - 12, h - 10, Colour(12, 9, 4));
  c.Put(gumps, 1417);
}

// A round button with a triangle pointing right (play) or left (back).
void RoundArrow(IndexedFile& gumps, int32_t id, int size, bool right, int shade, uint16_t face) {
  Canvas c(size, size, 0);
  const int r = size / 2 - 1;
  c.Disc(size / 2, size / 2, r + 1 > size / 2 ? size / 2 : r + 1, Colour(2, 2, 2));
  c.Disc(size / 2, size / 2, r, Shade(face, shade));
  const int span = size / 3;
  for (int i = 0; i < span; ++i) {
    const int x = right ? size / 2 - span / 2 + i : size / 2 + span / 2 - i;
    const int reach = span / 2 - i / 2;
    c.Fill(x, size / 2 - reach, 1, 2 * reach + 1, kInk);
  }
  c.Put(gumps, id);
}

}  // namespace

void AddServerListArt(IndexedFile& gumps) {
  // The list's rows start 10 pixels in: a frame of 10-pixel pieces leaves them clear of its edge.
  PutNinePieceFrame(gumps, 3500, 10, Colour(12, 9, 4), Colour(2, 3, 6));
  ScrollParts(gumps);
  const uint16_t face = Colour(6, 8, 13);
  PutLabelButtons(gumps, 2363, 2365, 2364, 100, 22, u"By zone", face);
  PutLabelButtons(gumps, 2366, 2368, 2367, 100, 22, u"By load", face);
  PutLabelButtons(gumps, 2369, 2371, 2370, 100, 22, u"By ping", face);
  Plate(gumps);
  RoundArrow(gumps, 5608, 28, true, 0, Colour(4, 14, 6));
  RoundArrow(gumps, 5609, 28, true, 8, Colour(4, 14, 6));
  RoundArrow(gumps, 5610, 28, true, -8, Colour(4, 14, 6));
  RoundArrow(gumps, 5537, 22, false, 0, Colour(12, 8, 2));
  RoundArrow(gumps, 5538, 22, false, 8, Colour(12, 8, 2));
  RoundArrow(gumps, 5539, 22, false, -8, Colour(12, 8, 2));
}

}  // namespace sampledata
