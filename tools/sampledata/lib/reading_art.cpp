/*
 * Paints the pictures of the reading windows and stores each in the gump file under a fixed id.
 * AddReadingArt calls one painter for each group of windows, and these build on the small helpers
 * at the top, which take a first id or an id and do the storing themselves. Panel and Triangle are
 * the exceptions: they only paint, and the caller adds its details and then calls PutGump. The
 * painters share nothing but the palette and the file passed in, so a new picture needs only an id
 * that no other picture uses.
 */
#include "tools/sampledata/lib/reading_art.h"

#include <algorithm>
#include <string>

#include "tools/sampledata/lib/gump_canvas.h"
#include "world/spell_table.h"

namespace sampledata {
namespace {

// Rgb555 takes five bits a channel, so each number has to stay within 0 to 31. Changing a tone
// here changes it in every picture that uses it.
const uint16_t kParchment = Rgb555(28, 25, 18), kParchmentDark = Rgb555(22, 19, 12), kInk = Rgb555(8, 5, 2);
const uint16_t kWood = Rgb555(15, 10, 5), kWoodLight = Rgb555(22, 16, 9), kWoodDark = Rgb555(7, 4, 2);
const uint16_t kGold = Rgb555(29, 24, 8), kRed = Rgb555(24, 4, 3), kBlue = Rgb555(6, 10, 26);

// A word on the parchment's colour (the scrolls' titles sit on parchment).
void Word(IndexedFile& gumps, int32_t id, const std::string& text, uint16_t colour = kInk, int scale = 1) {
  // The canvas is measured from the text, with a margin of one pixel on all sides: at scale 2 the
  // height is 7 * 2 + 2 = 16.
  ItemCanvas c(ItemCanvas::TextWidth(text, scale) + 2, 7 * scale + 2, kParchment);
  c.Text(1, 1, text, colour, scale);
  c.PutGump(gumps, id);
}

// A raised button with a label (the down look sunken, the hover look lighter).
void Button(IndexedFile& gumps, int32_t id, int w, int h, const std::string& label, uint16_t face, bool sunken = false) {
  ItemCanvas c(w, h);
  c.Bevel(0, 0, w, h, face, kWoodLight, kWoodDark, sunken);
  c.CentredText(0, 0, w, h, label, kInk);
  c.PutGump(gumps, id);
}

// Takes three ids in a row: up, then down, then hover. The next set must therefore start at least
// three higher, as 2111 and 2114 do.
void ButtonSet(IndexedFile& gumps, int32_t up, int w, int h, const std::string& label) {
  Button(gumps, up, w, h, label, kWoodLight);
  Button(gumps, up + 1, w, h, label, kWood, true);
  Button(gumps, up + 2, w, h, label, Rgb555(26, 20, 12));
}

// A panel with a caption along its top.
ItemCanvas Panel(int w, int h, const std::string& caption) {
  // The caption is centred in rows 8 to 16, just inside the sunken parchment that starts at 6. An
  // empty caption leaves that strip free for a title the caller places itself, as the hue picker
  // does.
  ItemCanvas c(w, h);
  c.Bevel(0, 0, w, h, kWood, kWoodLight, kWoodDark);
  c.Bevel(6, 6, w - 12, h - 12, kParchment, kParchmentDark, kWoodDark, true);
  if (!caption.empty()) c.CentredText(0, 8, w, 9, caption, kInk);
  return c;
}

// A triangle pointing up (0), down (1), right (2) or left (3) in a box.
void Triangle(ItemCanvas& c, int x, int y, int w, int h, int direction, uint16_t colour) {
  // The triangle is built from n lines, the widest first and a single pixel last, so the tip lies
  // where the lines run to. In a 14 by 14 box pointing up, n is 7: the first line is 13 pixels
  // wide at row 7 + 3 = 10, and the tip is at row 4. The smaller side sets n, so the shape also
  // fits an oblong box.
  const int n = std::min(w, h) / 2;
  for (int i = 0; i < n; ++i) {
    const int half = n - 1 - i;
    switch (direction) {
      case 0: c.Fill(x + w / 2 - half, y + h / 2 + n / 2 - i, 2 * half + 1, 1, colour); break;
      case 1: c.Fill(x + w / 2 - half, y + h / 2 - n / 2 + i, 2 * half + 1, 1, colour); break;
      case 2: c.Fill(x + w / 2 - n / 2 + i, y + h / 2 - half, 1, 2 * half + 1, colour); break;
      default: c.Fill(x + w / 2 + n / 2 - i, y + h / 2 - half, 1, 2 * half + 1, colour); break;
    }
  }
}

void Arrow(IndexedFile& gumps, int32_t id, int w, int h, int direction) {
  ItemCanvas c(w, h);
  c.Bevel(0, 0, w, h, kWoodLight, kParchment, kWoodDark);
  Triangle(c, 0, 0, w, h, direction, kInk);
  c.PutGump(gumps, id);
}

// The parchment scroll: its top, two middle pieces and its bottom, rolled at both ends.
void Scroll(IndexedFile& gumps, int32_t first, int w) {
  // The four pieces take the ids first to first + 3 from top to bottom and share one width, so
  // that their dark side edges of 3 pixels line up when stacked.
  ItemCanvas top(w, 60);
  top.Fill(0, 0, w, 60, kParchment);
  top.Bevel(0, 0, w, 12, kParchmentDark, kParchment, kWoodDark);
  top.Fill(0, 12, 3, 48, kParchmentDark);
  top.Fill(w - 3, 12, 3, 48, kParchmentDark);
  top.PutGump(gumps, first);
  for (int i = 1; i <= 2; ++i) {
    ItemCanvas middle(w, 40);
    middle.Fill(0, 0, w, 40, kParchment);
    middle.Fill(0, 0, 3, 40, kParchmentDark);
    middle.Fill(w - 3, 0, 3, 40, kParchmentDark);
    // Only the second middle piece carries this faint rule, 8 pixels in from both sides: for a
    // width of 304 it covers 8 to 295.
    if (i == 2) middle.Fill(8, 20, w - 16, 1, Rgb555(26, 23, 16));
    middle.PutGump(gumps, first + i);
  }
  ItemCanvas bottom(w, 30);
  bottom.Fill(0, 0, w, 30, kParchment);
  bottom.Fill(0, 0, 3, 18, kParchmentDark);
  bottom.Fill(w - 3, 0, 3, 18, kParchmentDark);
  bottom.Bevel(0, 18, w, 12, kParchmentDark, kParchment, kWoodDark);
  bottom.PutGump(gumps, first + 3);
}

void Minimised(IndexedFile& gumps, int32_t id, const std::string& label) {
  // The label sets the width, with 8 pixels to spare on both sides, so a longer word needs no
  // other change.
  ItemCanvas c(ItemCanvas::TextWidth(label) + 16, 20);
  c.Bevel(0, 0, c.Width(), 20, kParchment, kParchment, kWoodDark);
  c.CentredText(0, 0, c.Width(), 20, label, kInk);
  c.PutGump(gumps, id);
}

void Box(IndexedFile& gumps, int32_t id, bool ticked) {
  ItemCanvas c(12, 12);
  c.Bevel(0, 0, 12, 12, kParchment, kWoodDark, kParchmentDark, true);
  if (ticked) {
    // The two strokes of the tick meet at (5, 9).
    c.Line(2, 6, 5, 9, kInk);
    c.Line(5, 9, 10, 2, kInk);
  }
  c.PutGump(gumps, id);
}

void ScrollWindows(IndexedFile& gumps) {
  Scroll(gumps, 2080, 304);
  Scroll(gumps, 8000, 345);
  Arrow(gumps, 2084, 14, 14, 0);
  Arrow(gumps, 2085, 14, 14, 1);
  Arrow(gumps, 2086, 10, 10, 1);
  Arrow(gumps, 2087, 10, 10, 2);
  {
    ItemCanvas thumb(14, 20);
    thumb.Bevel(0, 0, 14, 20, kWoodLight, kParchment, kWoodDark);
    thumb.Fill(3, 9, 8, 2, kInk);
    thumb.PutGump(gumps, 31);
  }
  Word(gumps, 2090, "JOURNAL", kInk, 2);
  {
    ItemCanvas rule(220, 3);
    rule.Fill(0, 1, 220, 1, kParchmentDark);
    rule.PutGump(gumps, 2091);
  }
  {
    ItemCanvas lock(12, 12);
    lock.Bevel(0, 4, 12, 8, kGold, kParchment, kWoodDark);
    // The shackle's outline covers rows 0 to 4 and the body starts at row 4, so it is drawn second
    // to keep its lower edge visible.
    lock.Outline(3, 0, 6, 5, kWoodDark);
    lock.PutGump(gumps, 2092);
  }
  Button(gumps, 2093, 24, 12, "-", kWoodLight);
  // The grip's two looks, normal at 2094 and lighter at 2095, differ only in the face colour.
  for (int i = 0; i < 2; ++i) {
    ItemCanvas grip(24, 12);
    grip.Bevel(0, 0, 24, 12, i ? Rgb555(26, 20, 12) : kWoodLight, kParchment, kWoodDark);
    grip.Fill(6, 4, 12, 1, kInk);
    grip.Fill(6, 7, 12, 1, kInk);
    grip.PutGump(gumps, 2094 + i);
  }
  Minimised(gumps, 2096, "JOURNAL");
  Word(gumps, 2100, "SKILLS", kInk, 2);
  {
    ItemCanvas dot(4, 2);
    // One inked pixel in a picture 4 wide: copies laid side by side give a dotted line with a dot
    // at every fourth pixel.
    dot.Set(2, 1, kInk);
    dot.PutGump(gumps, 2101);
  }
  {
    ItemCanvas d(60, 6);
    d.Fill(0, 2, 60, 2, kParchmentDark);
    d.PutGump(gumps, 2102);
  }
  for (int i = 0; i < 2; ++i) {
    ItemCanvas gem(10, 10);
    gem.Disc(4, 4, 4, i ? Rgb555(12, 18, 30) : kBlue);
    gem.PutGump(gumps, 2103 + i);
  }
  Minimised(gumps, 2105, "SKILLS");
  Button(gumps, 2106, 96, 16, "NEW GROUP", kWoodLight);
  // The profile's rules: a cap, a repeated middle and a cap.
  for (int first : {92, 95}) {
    const uint16_t line = first == 92 ? kInk : kRed;
    // The caps mirror each other: in a width of 8 the centres at x = 3 and x = 4 are equally far
    // from their outer edges. The middle's line fills rows 2 and 3, within the height of both
    // discs, so the three pieces join up.
    ItemCanvas cap(8, 6), middle(16, 6), end(8, 6);
    cap.Disc(3, 3, 2, line);
    middle.Fill(0, 2, 16, 2, line);
    end.Disc(4, 3, 2, line);
    cap.PutGump(gumps, first);
    middle.PutGump(gumps, first + 1);
    end.PutGump(gumps, first + 2);
  }
  // Tips and notices.
  Word(gumps, 2506, "TIP OF THE DAY");
  Minimised(gumps, 2507, "TIP");
  Arrow(gumps, 2508, 26, 16, 3);
  Arrow(gumps, 2509, 26, 16, 2);
  Box(gumps, 2510, false);
  Box(gumps, 2511, true);
  Word(gumps, 2514, "NOTICE");
  Minimised(gumps, 2515, "NOTICE");
  Minimised(gumps, 2516, "PROFILE");
}

void Book(IndexedFile& gumps) {
  ItemCanvas book(410, 230);
  book.Bevel(0, 0, 410, 230, Rgb555(14, 6, 4), Rgb555(20, 9, 6), Rgb555(6, 2, 1));
  // The pages and the spine touch without a gap: the left page ends at x = 201, the spine covers
  // 202 to 213 and the right page starts at 214.
  book.Fill(28, 22, 174, 194, kParchment);
  book.Fill(214, 22, 174, 194, kParchment);
  book.Fill(202, 14, 12, 210, Rgb555(10, 4, 3));
  book.PutGump(gumps, 510);
  for (int corner = 0; corner < 2; ++corner) {
    ItemCanvas c(30, 30);
    // Corner 0 fills the triangle at the upper left, corner 1 the one at the upper right. The rest
    // of the square stays unset.
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x)
        if (corner == 0 ? x + y <= 30 : x >= y) c.Set(x, y, kParchmentDark);
    // The fold: from (0, 29) to (29, 0) for corner 0, and from (0, 0) to (29, 29) for corner 1.
    c.Line(corner == 0 ? 0 : 0, corner == 0 ? 29 : 0, corner == 0 ? 29 : 29, corner == 0 ? 0 : 29, kInk);
    c.PutGump(gumps, 511 + corner);
  }
}

void Board(IndexedFile& gumps) {
  ItemCanvas board(400, 350);
  // The post box, the list's field and the two scroll buttons are painted into this one background
  // and have no ids of their own. Labels come after the bevels they sit on, which would otherwise
  // cover them.
  board.Bevel(0, 0, 400, 350, kWood, kWoodLight, kWoodDark);
  board.Bevel(120, 30, 240, 34, kParchment, kParchmentDark, kWoodDark, true);
  board.Text(20, 12, "BULLETIN BOARD", kGold);
  board.Bevel(21, 171, 72, 80, kParchment, kParchmentDark, kWoodDark);
  board.CentredText(21, 171, 72, 80, "POST", kInk);
  board.Bevel(105, 155, 254, 174, kParchment, kParchmentDark, kWoodDark, true);
  board.Bevel(356, 144, 19, 13, kWoodLight, kParchment, kWoodDark);
  board.Bevel(356, 320, 19, 15, kWoodLight, kParchment, kWoodDark);
  board.Text(361, 147, "+", kInk);
  board.Text(361, 324, "-", kInk);
  board.PutGump(gumps, 2170);
  Word(gumps, 2179, "NEW MESSAGE", kInk, 2);
  Button(gumps, 2180, 60, 20, "REPLY", kWoodLight);
  Button(gumps, 2182, 60, 20, "POST", kWoodLight);
  {
    ItemCanvas box(12, 12, kParchment);
    box.PutGump(gumps, 5401);
    ItemCanvas note(14, 12);
    note.Bevel(0, 0, 14, 12, kParchment, kParchment, kInk);
    note.Fill(3, 4, 8, 1, kInk);
    note.Fill(3, 7, 6, 1, kInk);
    note.PutGump(gumps, 5411);
  }
}

void CourseMap(IndexedFile& gumps) {
  Button(gumps, 5016, 60, 18, "EDIT", kWoodLight);
  Button(gumps, 5017, 70, 18, "EDITING", kGold, true);
  Button(gumps, 5018, 60, 18, "CLEAR", kWoodLight);
  {
    ItemCanvas pin(9, 9);
    pin.Disc(4, 4, 4, kRed);
    pin.Set(4, 4, Rgb555(31, 20, 20));
    pin.PutGump(gumps, 5020);
  }
  {
    ItemCanvas compass(30, 30);
    compass.Disc(15, 15, 13, kParchmentDark);
    compass.Line(15, 3, 15, 27, kInk);
    compass.Line(3, 15, 27, 15, kInk);
    // Written after the cross, because the upright at x = 15 runs through the letter.
    compass.Text(13, 4, "N", kRed);
    compass.PutGump(gumps, 5021);
  }
  {
    ItemCanvas chart = Panel(300, 250, "SEA CHART");
    chart.Fill(40, 60, 120, 80, Rgb555(10, 16, 24));
    chart.Fill(170, 110, 90, 90, Rgb555(18, 22, 10));
    chart.PutGump(gumps, 5022);
  }
  // The nine pieces of the world map's frame.
  const int sizes[3] = {16, 16, 16};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      ItemCanvas piece(sizes[col], sizes[row]);
      // The id follows the rows, 5170 + row * 3 + col, so the centre is 5174: plain parchment,
      // with no outline to show a seam where it is repeated.
      const bool centre = row == 1 && col == 1;
      piece.Fill(0, 0, sizes[col], sizes[row], centre ? kParchment : kWood);
      if (!centre) piece.Outline(0, 0, sizes[col], sizes[row], kWoodDark);
      piece.PutGump(gumps, 5170 + row * 3 + col);
    }
}

// A radar frame: a round window of see-through pixels (0x0421) in a wooden ring.
void Radar(IndexedFile& gumps, int32_t id, int side) {
  // Squared distances from the centre pick the ring without a square root. With side 160, r is 80:
  // see-through below 72, dark wood from 72 to below 76, light wood from there to below 80, and
  // the corners stay unset. The side must be at least 16, since r - 8 would turn negative and its
  // square would grow again.
  ItemCanvas c(side, side);
  const int r = side / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int dx = x - r, dy = y - r, d2 = dx * dx + dy * dy;
      if (d2 < (r - 8) * (r - 8)) {
        c.Set(x, y, 0x0421);
      } else if (d2 < r * r) {
        c.Set(x, y, d2 < (r - 4) * (r - 4) ? kWoodDark : kWood);
      }
    }
  c.PutGump(gumps, id);
}

void Fighting(IndexedFile& gumps) {
  ItemCanvas frame = Panel(300, 220, "FIGHTING STYLE");
  // One slider for each row of labels: a bar from x = 92 to 196 between an arrow to the left and
  // one to the right. The texts below sit 3 pixels under these y values.
  for (int y : {107, 150}) {
    frame.Fill(92, y + 5, 105, 3, kWoodDark);
    Triangle(frame, 81, y, 10, 14, 3, kInk);
    Triangle(frame, 198, y, 9, 14, 2, kInk);
  }
  frame.Text(40, 110, "UPPER", kInk);
  frame.Text(40, 153, "LOWER", kInk);
  frame.Bevel(254, 20, 24, 25, kWoodLight, kParchment, kWoodDark);
  frame.Text(263, 29, "-", kInk);
  frame.PutGump(gumps, 2110);
  ButtonSet(gumps, 2111, 60, 20, "ONE");
  ButtonSet(gumps, 2114, 60, 20, "TWO");
  ButtonSet(gumps, 2119, 56, 20, "CLOSE");
  ButtonSet(gumps, 2122, 56, 20, "APPLY");
  ButtonSet(gumps, 2125, 56, 20, "RESET");
  ButtonSet(gumps, 2128, 56, 20, "OK");
  Minimised(gumps, 2131, "STYLE");
}

void Spellbook(IndexedFile& gumps) {
  ItemCanvas book(380, 200);
  book.Bevel(0, 0, 380, 200, Rgb555(6, 8, 16), Rgb555(10, 12, 22), Rgb555(2, 3, 8));
  book.Fill(58, 8, 128, 190, kParchment);
  book.Fill(221, 8, 131, 190, kParchment);
  book.Fill(190, 4, 28, 196, Rgb555(4, 5, 12));
  book.PutGump(gumps, 2220);
  // Both ids get the same ribbon, and the next loop likewise gives one mark to two ids.
  for (int id : {2221, 2222}) {
    ItemCanvas ribbon(10, 16);
    ribbon.Fill(2, 0, 6, 16, kRed);
    ribbon.PutGump(gumps, id);
  }
  for (int id : {2223, 2224}) {
    ItemCanvas mark(8, 8);
    mark.Disc(3, 3, 3, kRed);
    mark.PutGump(gumps, id);
  }
  for (int i = 0; i < 8; ++i) Button(gumps, 2225 + i, 30, 16, std::to_string(i + 1), kGold);
  Minimised(gumps, 2234, "SPELLS");
  for (int corner = 0; corner < 2; ++corner) {
    ItemCanvas c(20, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (corner == 0 ? x + y <= 20 : x >= y) c.Set(x, y, kParchmentDark);
    c.PutGump(gumps, 2235 + corner);
  }
  // One icon for each table entry, in table order, so the id is the base plus the spell's index.
  // The face shifts from blue to red over eight spells and then starts again: the first is (4, 6,
  // 20), the eighth (25, 6, 6), both within the 0 to 31 of a channel.
  for (int spell = 0; spell < kSpellCount; ++spell) {
    ItemCanvas icon(40, 40);
    icon.Bevel(0, 0, 40, 40, Rgb555(4 + spell % 8 * 3, 6, 20 - spell % 8 * 2), kGold, kWoodDark);
    std::string initials;
    // Takes up to three characters and skips the spaces, so "A B C D" becomes "ABC". An empty
    // string gives an icon without letters.
    for (const char* p = SpellTable[spell].initials; *p && initials.size() < 3; ++p)
      if (*p != ' ') initials += *p;
    icon.CentredText(0, 0, 40, 40, initials, kGold);
    icon.PutGump(gumps, kSpellIconArt + spell);
  }
}

void HuePicker(IndexedFile& gumps) {
  ItemCanvas picker = Panel(260, 170, "");
  picker.Text(20, 12, "CHOOSE A COLOUR", kInk);
  picker.Fill(32, 32, 164, 84, kWoodDark);
  picker.Fill(38, 149, 148, 3, kWoodDark);
  // The arrows overlap the ends of the slider bar. Their middle row is 142 + 17 / 2 = 150, the
  // centre of the bar's rows 149 to 151.
  Triangle(picker, 26, 142, 14, 17, 3, kInk);
  Triangle(picker, 184, 142, 14, 17, 2, kInk);
  picker.PutGump(gumps, 2310);
  ButtonSet(gumps, 2311, 40, 22, "OK");
}

}  // namespace

void AddReadingArt(IndexedFile& gumps) {
  ScrollWindows(gumps);
  Book(gumps);
  Board(gumps);
  CourseMap(gumps);
  // The half widths are 80 and 130, on either side of the limit of 100 given in the header.
  Radar(gumps, 5010, kSmallRadarSide);
  Radar(gumps, 5011, kLargeRadarSide);
  Fighting(gumps);
  Spellbook(gumps);
  HuePicker(gumps);
}

}  // namespace sampledata
