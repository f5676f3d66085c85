#include "tools/sampledata/lib/control_art.h"

#include "tools/sampledata/lib/art_canvas.h"

namespace sampledata {

namespace {

// An arrow button face with a triangle pointing up or down.
void Arrow(IndexedFile& gumps, int id, bool up, uint16_t face) {
  Canvas c(10, 10, face);
  c.Outline(0, 0, 10, 10, Colour(2, 2, 2));
  for (int row = 0; row < 4; ++row) {
    const int y = up ? 3 + row : 6 - row;
    c.Fill(4 - row, y, 2 + 2 * row, 1, Colour(28, 26, 20));
  }
  c.Put(gumps, id);
}

}  // namespace

void AddTooltipFrameArt(IndexedFile& gumps) {
  const uint16_t edge = Colour(19, 15, 7), dark = Colour(4, 3, 2), face = Colour(3, 3, 5);
  // Corners: a dark outer line around the brass band.
  auto corner = [&](int id) {
    Canvas c(4, 4, edge);
    c.Outline(0, 0, 4, 4, dark);
    c.Put(gumps, id);
  };
  // Edges: the outer line on the outside, a lighter line on the inside.
  auto horizontal = [&](int id, bool top) {
    Canvas c(245, 4, edge);
    c.Fill(0, top ? 0 : 3, 245, 1, dark);
    c.Fill(0, top ? 3 : 0, 245, 1, Shade(edge, 10));
    c.Put(gumps, id);
  };
  auto vertical = [&](int id, bool left) {
    Canvas c(4, 244, edge);
    c.Fill(left ? 0 : 3, 0, 1, 244, dark);
    c.Fill(left ? 3 : 0, 0, 1, 244, Shade(edge, 10));
    c.Put(gumps, id);
  };
  corner(3000);
  horizontal(3001, true);
  corner(3002);
  vertical(3003, true);
  Canvas(240, 240, face).Put(gumps, 3004);
  vertical(3005, false);
  corner(3006);
  horizontal(3007, false);
  corner(3008);
}

void AddEditListArt(IndexedFile& gumps) {
  const uint16_t face = Colour(14, 11, 5), lit = Colour(20, 16, 8);
  Arrow(gumps, 2435, true, face);
  Arrow(gumps, 2436, true, lit);
  Arrow(gumps, 2437, false, face);
  Arrow(gumps, 2438, false, lit);
  Canvas row(136, 16, Colour(6, 5, 4));
  row.Outline(0, 0, 136, 16, Colour(10, 8, 5));
  row.Put(gumps, 5031);
}

}  // namespace sampledata
