/*
 * Draws the status window, the small bars, the bar fills and the spell buttons as 16-bit images
 * and stores them under their gump ids. The helpers return images that start from Plate, some with
 * letters drawn straight into the pixel vector, and AddStatusBarArt pairs them with ids and
 * colours. Label and box positions match places the client's window uses, so they cannot be moved
 * here alone.
 */
#include "tools/sampledata/lib/status_bar_art.h"

#include "tools/sampledata/lib/art_pixels.h"

namespace sampledata {
namespace {

constexpr int kSmallWidth = 160, kSmallHeight = 60;
constexpr int kBarWidth = 109, kBarHeight = 11;
constexpr uint16_t kInk = Colour555(29, 27, 20);

ArtImage555 FullWindow() {
  ArtImage555 a = Plate(360, 150, Colour555(6, 5, 4), Colour555(22, 17, 6));
  // The right and bottom edges are exclusive: the title band covers columns 3 to 356 and rows 3 to
  // 29, which leaves the plate's edge visible around it.
  FillRect(a, 3, 3, 357, 30, Colour555(9, 7, 5));
  DrawLetters(a.pixels, a.width, 14, 12, "STATUS", kInk);
  // Labels in front of the values the window writes at x 86 and 173.
  struct Label {
    int x, row;
    const char* text;
  };
  const Label labels[] = {{30, 43, "NAME"}, {30, 62, "STR"},  {30, 74, "DEX"},  {30, 86, "INT"},
                          {30, 98, "SEX"},  {30, 110, "ARM"}, {130, 62, "HIT"}, {130, 74, "MAN"},
                          {130, 86, "STA"}, {130, 98, "GLD"}, {130, 110, "WGT"}};
  // Letters start two rows below the listed row, so "STR" with row 62 is drawn from row 64.
  for (const Label& l : labels) DrawLetters(a.pixels, a.width, l.x, l.row + 2, l.text, kInk);
  // The minimise box (the window's button covers 240, 112 to 263, 136).
  ArtImage555 box = Plate(24, 25, Colour555(10, 8, 5), Colour555(22, 17, 6));
  DrawLetters(box.pixels, box.width, 10, 11, "_", kInk);
  // Copies the box row by row, since the two images have different widths. Its top left pixel
  // lands at index 112 * 360 + 240 = 40560 and its last at column 263, row 136. Nothing is
  // clipped, so a larger or moved box must still fit inside 360 x 150.
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x)
      a.pixels[static_cast<std::size_t>((112 + y) * a.width + 240 + x)] = box.pixels[static_cast<std::size_t>(y * box.width + x)];
  return a;
}

// A small bar: a plate with the letters of its bars at their rows.
ArtImage555 SmallBar(uint16_t face, uint16_t rim, bool threeBars) {
  ArtImage555 a = Plate(kSmallWidth, kSmallHeight, face, rim);
  if (threeBars) {
    DrawLetters(a.pixels, a.width, 24, 14, "H", kInk);
    DrawLetters(a.pixels, a.width, 24, 27, "M", kInk);
    DrawLetters(a.pixels, a.width, 24, 40, "S", kInk);
  } else {
    // The lone "H" takes row 40, which is where "S" stands on the three-bar plate, not the row of
    // the "H" there.
    DrawLetters(a.pixels, a.width, 24, 40, "H", kInk);
  }
  return a;
}

ArtImage555 Bar(uint16_t face, uint16_t rim) { return Plate(kBarWidth, kBarHeight, face, rim); }

ArtImage555 SpellButton(const char* sign, uint16_t face) {
  ArtImage555 a = Plate(13, 11, face, Colour555(22, 17, 6));
  DrawLetters(a.pixels, a.width, 4, 2, sign, kInk);
  return a;
}

}  // namespace

void AddStatusBarArt(IndexedFile& gumps) {
  SetGumpArt(gumps, 2050, FullWindow());
  SetGumpArt(gumps, 2051, SmallBar(Colour555(6, 7, 10), Colour555(14, 16, 24), true));
  SetGumpArt(gumps, 2052, SmallBar(Colour555(12, 12, 12), Colour555(24, 24, 24), false));
  SetGumpArt(gumps, 2055, SmallBar(Colour555(12, 4, 4), Colour555(26, 8, 8), true));
  SetGumpArt(gumps, 2053, Bar(Colour555(3, 3, 3), Colour555(10, 10, 10)));
  SetGumpArt(gumps, 2054, Bar(Colour555(6, 12, 28), Colour555(4, 8, 20)));
  SetGumpArt(gumps, 2056, Bar(Colour555(6, 24, 6), Colour555(4, 16, 4)));
  SetGumpArt(gumps, 2057, Bar(Colour555(28, 20, 4), Colour555(20, 14, 2)));
  SetGumpArt(gumps, 40, Bar(Colour555(3, 3, 3), Colour555(12, 12, 12)));
  SetGumpArt(gumps, 41, Bar(Colour555(24, 24, 24), Colour555(18, 18, 18)));
  // The party member's spell buttons; the server list shows the same three as its sort markers.
  SetGumpArt(gumps, 2360, SpellButton("+", Colour555(8, 10, 18)));
  SetGumpArt(gumps, 2361, SpellButton("*", Colour555(8, 18, 10)));
  SetGumpArt(gumps, 2362, SpellButton("", Colour555(20, 20, 20)));
}

}  // namespace sampledata
