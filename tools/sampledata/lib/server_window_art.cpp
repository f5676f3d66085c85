/*
 * Paints the gumps and item pictures that the server-described windows need. Every helper draws
 * one picture on a canvas of its own and stores it under the id it is given, so a look can be
 * changed without touching the others. Gumps and item pictures go into two different indexed
 * files, hence the two entry points: AddServerWindowArt for the first, AddServerWindowItemArt for
 * the second.
 */
#include "tools/sampledata/lib/server_window_art.h"

#include "tools/sampledata/lib/art_canvas.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/server_window_ids.h"

namespace sampledata {
namespace {

namespace sw = server_window;

const uint16_t kWood = Colour(14, 9, 4), kParchment = Colour(29, 27, 21), kInk = Colour(3, 3, 4);

// A two-state push button: raised up, sunken down with its label a pixel lower.
void PutTwoStateButton(IndexedFile& gumps, int upId, int downId, int w, int h, std::u16string_view label,
                       uint16_t face) {
  // The pass number doubles as the label's vertical offset, 0 when up and 1 when down. The pressed
  // pass darkens the face by 8 and swaps the bevel's light and dark edges, which makes it look
  // sunken. The outline follows the bevel over the same rectangle, so it decides the outermost
  // pixels.
  for (int down = 0; down < 2; ++down) {
    const uint16_t f = down ? Shade(face, -8) : face;
    Canvas c(w, h, f);
    c.VerticalGradient(1, 1, w - 2, h - 2, Shade(f, 6), Shade(f, -6));
    c.Bevel(0, 0, w, h, down ? Shade(f, -16) : Shade(f, 14), down ? Shade(f, 14) : Shade(f, -16));
    c.Outline(0, 0, w, h, Colour(2, 2, 2));
    c.TextCentred(0, down, w, h, label, Colour(31, 30, 24));
    c.Put(gumps, down ? downId : upId);
  }
}

// A square box, ticked or not.
void PutTickBox(IndexedFile& gumps, int id, bool ticked) {
  Canvas c(16, 16, kParchment);
  c.Outline(0, 0, 16, 16, kInk);
  c.Bevel(1, 1, 14, 14, Shade(kParchment, -10), Colour(31, 31, 31));
  // Two strokes of 2 x 2 blocks make the tick: the short one steps down from (3, 7) to (6, 10),
  // the long one climbs from (7, 10) to (10, 4), two pixels up for each one across.
  if (ticked)
    for (int i = 0; i < 4; ++i) {
      c.Fill(3 + i, 7 + i, 2, 2, kInk);
      c.Fill(7 + i, 10 - 2 * i, 2, 2, kInk);
    }
  c.Put(gumps, id);
}

void PutRadio(IndexedFile& gumps, int id, bool on) {
  Canvas c(16, 16);
  // The discs go from large to small, since each covers the middle of the one before: radius 6
  // over radius 7 leaves a thin ring of ink, and the dot of radius 3 comes last.
  c.Disc(8, 8, 7, kInk);
  c.Disc(8, 8, 6, kParchment);
  if (on) c.Disc(8, 8, 3, kInk);
  c.Put(gumps, id);
}

// The object picker: a question line, the dark item row (40, 47)-(257, 91) with an arrow on each
// side, and the name line below it.
void PutObjectPicker(IndexedFile& gumps) {
  Canvas c(300, 130, kWood);
  c.VerticalGradient(2, 2, 296, 126, Shade(kWood, 4), Shade(kWood, -4));
  c.Bevel(0, 0, 300, 130, Shade(kWood, 12), Shade(kWood, -12));
  c.Outline(0, 0, 300, 130, Colour(2, 2, 2));
  c.Fill(36, 14, 226, 22, Shade(kWood, -6));
  // Covers x 38 to 259 and y 45 to 93, a margin of two pixels around the item row.
  c.Fill(38, 45, 222, 49, Colour(2, 2, 2));
  c.Fill(37, 101, 224, 20, kParchment);
  // This loop draws the upper half of both arrows, rows 61 to 69, and the next one the lower half,
  // from row 78 up to 70. Each row is one pixel longer than the last, so at row 8 the left arrow
  // reaches x 23 and the right one x 272, pointing away from the item row.
  for (int row = 0; row < 9; ++row) {
    c.Fill(31 - row, 61 + row, 1 + row, 18 - 2 * row > 0 ? 1 : 1, Colour(30, 25, 12));
    c.Fill(264, 61 + row, 1 + row, 1, Colour(30, 25, 12));
  }
  for (int row = 0; row < 9; ++row) {
    c.Fill(31 - row, 78 - row, 1 + row, 1, Colour(30, 25, 12));
    c.Fill(264, 78 - row, 1 + row, 1, Colour(30, 25, 12));
  }
  c.Put(gumps, 2320);
}

// An item picture: a framed plate of a colour, `width` pixels wide.
std::vector<uint8_t> ItemPlate(int width, int height, uint16_t colour) {
  // Pixels are stored row by row, (x, y) at y * width + x; for the 44 x 30 plate the bottom edge
  // starts at 29 * 44 = 1276. Both sides must be at least 1, as the edges are written without a
  // check.
  std::vector<uint16_t> p(static_cast<std::size_t>(width * height), colour);
  for (int x = 0; x < width; ++x) p[static_cast<std::size_t>(x)] = p[static_cast<std::size_t>((height - 1) * width + x)] = Colour(2, 2, 2);
  for (int y = 0; y < height; ++y) p[static_cast<std::size_t>(y * width)] = p[static_cast<std::size_t>(y * width + width - 1)] = Colour(2, 2, 2);
  return EncodeItemArt(width, height, p);
}

}  // namespace

void AddServerWindowArt(IndexedFile& gumps) {
  PutObjectPicker(gumps);
  PutNinePieceFrame(gumps, 5100, 10, Colour(16, 11, 5), Colour(8, 6, 4));
  PutTickBox(gumps, 5002, false);
  PutTickBox(gumps, 5003, true);
  PutTwoStateButton(gumps, 5200, 5201, 80, 24, u"Cancel", Colour(18, 6, 4));
  PutTwoStateButton(gumps, 5042, 5043, 80, 24, u"OK", Colour(6, 14, 6));

  // The frame takes nine ids in a row from kFrame, so the ids up to kFrame + 8 must stay free of
  // other art.
  PutNinePieceFrame(gumps, sw::kFrame, 10, Colour(10, 12, 18), Colour(5, 6, 9));
  PutTwoStateButton(gumps, sw::kOkUp, sw::kOkDown, 60, 22, u"OK", Colour(6, 14, 6));
  PutTwoStateButton(gumps, sw::kNextUp, sw::kNextDown, 60, 22, u"Next", Colour(8, 10, 18));
  PutTwoStateButton(gumps, sw::kBackUp, sw::kBackDown, 60, 22, u"Back", Colour(8, 10, 18));
  PutTickBox(gumps, sw::kCheckOff, false);
  PutTickBox(gumps, sw::kCheckOn, true);
  PutRadio(gumps, sw::kRadioOff, false);
  PutRadio(gumps, sw::kRadioOn, true);
  Canvas emblem(32, 32);
  emblem.Disc(16, 16, 15, Colour(26, 20, 6));
  emblem.Disc(16, 16, 10, Colour(12, 4, 4));
  emblem.TextCentred(0, 0, 32, 32, u"K", Colour(31, 28, 12));
  emblem.Put(gumps, sw::kEmblem);
  // Two lighter quarters on the diagonal make a checkerboard that continues without a break when
  // the tile is repeated.
  Canvas tile(8, 8, Colour(7, 8, 12));
  tile.Fill(0, 0, 4, 4, Colour(9, 10, 15));
  tile.Fill(4, 4, 4, 4, Colour(9, 10, 15));
  tile.Put(gumps, sw::kTile);
}

// Item graphics are stored at kItemArtBase plus their number. kAliasedItem gets no picture here,
// because it is meant to be found through its alias to kAliasTarget.
void AddServerWindowItemArt(IndexedFile& art) {
  art.Set(kItemArtBase + sw::kWideItem, ItemPlate(44, 30, Colour(24, 18, 6)));
  art.Set(kItemArtBase + sw::kNineItem, ItemPlate(9, 30, Colour(6, 18, 24)));
  art.Set(kItemArtBase + sw::kEightItem, ItemPlate(8, 30, Colour(18, 6, 24)));
  art.Set(kItemArtBase + sw::kAliasTarget, ItemPlate(20, 20, Colour(20, 20, 20)));
}

}  // namespace sampledata
