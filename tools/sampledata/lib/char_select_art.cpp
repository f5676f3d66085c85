#include "tools/sampledata/lib/char_select_art.h"

#include "tools/sampledata/lib/art_canvas.h"

namespace sampledata {
namespace {

// The "Play as" box: a framed parchment-dark panel.
void PlayAsBox(IndexedFile& gumps) {
  const int w = 340, h = 230;
  Canvas c(w, h, Colour(4, 4, 6));
  c.Outline(0, 0, w, h, Colour(1, 1, 1));
  c.Bevel(1, 1, w - 2, h - 2, Colour(22, 18, 9), Colour(6, 4, 2));
  c.Outline(6, 6, w - 12, h - 12, Colour(14, 10, 4));
  c.Put(gumps, 1140);
}

// The box's password field: a dark slot; lighter under the mouse, edged in gold while marked.
void PasswordField(IndexedFile& gumps) {
  const int w = 200, h = 26;
  const uint16_t edges[3] = {Colour(12, 10, 6), Colour(18, 16, 10), Colour(30, 24, 8)};
  for (int state = 0; state < 3; ++state) {
    Canvas c(w, h, state == 1 ? Colour(4, 4, 6) : Colour(2, 2, 3));
    c.Outline(0, 0, w, h, edges[state]);
    c.Bevel(1, 1, w - 2, h - 2, Colour(1, 1, 1), Shade(edges[state], -6));
    c.Put(gumps, 1141 + state);
  }
}

// The busy box's and the delete box's Cancel button (1150 up, 1151 over, 1152 down), a brass plate
// of the message box's OK button's size and look.
void CancelPlates(IndexedFile& gumps) {
  const int w = 48, h = 20;
  const uint16_t plates[3] = {Colour(22, 17, 6), Colour(27, 22, 9), Colour(16, 12, 4)};
  for (int state = 0; state < 3; ++state) {
    Canvas c(w, h, plates[state]);
    c.Outline(0, 0, w, h, Colour(12, 9, 3));
    for (int x : {0, w - 1})
      for (int y : {0, h - 1}) c.Set(x, y, 0);
    const int shift = state == 2 ? 1 : 0;
    c.Text(3 + shift, 1 + shift, u"Cancel", Colour(3, 3, 4), 1, false, 7);
    c.Put(gumps, 1150 + state);
  }
}

}  // namespace

void AddCharacterSelectionArt(IndexedFile& gumps) {
  const uint16_t face = Colour(12, 8, 3);
  PutLabelButtons(gumps, 5533, 5534, 5535, 62, 22, u"New", Colour(4, 12, 5));
  PutLabelButtons(gumps, 5530, 5531, 5532, 62, 22, u"Delete", Colour(16, 4, 3));
  PlayAsBox(gumps);
  PasswordField(gumps);
  PutLabelButtons(gumps, 1144, 1146, 1145, 70, 24, u"Cancel", face);
  PutLabelButtons(gumps, 1147, 1149, 1148, 70, 24, u"OK", face);
  CancelPlates(gumps);
}

}  // namespace sampledata
