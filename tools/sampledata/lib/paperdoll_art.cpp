// The paperdoll: the own doll's backdrop (2000) with room for its buttons, another mobile's (2001),
// the profile scroll (2002), the labelled buttons (2006 to 2029, 2031 to 2033), the minimised doll
// (2030), the two bodies (12, 13: grey, so that a hue dyes them) and the worn pictures of the shirt,
// the trousers and the backpack (50000 + their animation numbers), all placed like the bodies at
// (8, 19) of the doll.
#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/item_window_art.h"

namespace sampledata {
namespace {

constexpr int kDollW = 262, kDollH = 324;
constexpr int kPartW = 180, kPartH = 240;  // the body pictures and worn pictures
constexpr uint16_t kParchment = Rgb555(25, 22, 15), kParchmentDark = Rgb555(16, 13, 8), kInk = Rgb555(6, 4, 2);

ItemCanvas Backdrop(bool own) {
  ItemCanvas c(kDollW, kDollH);
  c.Bevel(0, 0, kDollW, kDollH, kParchment, Rgb555(30, 28, 20), kParchmentDark);
  c.Outline(4, 4, kDollW - 8, kDollH - 8, kParchmentDark);
  c.Bevel(8, 19, kPartW, kPartH, Rgb555(22, 19, 12), kParchmentDark, Rgb555(29, 26, 18), true);
  c.Fill(30, 258, own ? 190 : 220, 1, kParchmentDark);
  if (own) {
    // The minimise button's place.
    c.Bevel(223, 258, 23, 23, kParchmentDark, kParchment, kInk);
    c.Fill(228, 272, 13, 2, kParchment);
  }
  return c;
}

void Button(IndexedFile& gumps, int firstId, const char* label, uint16_t face) {
  const uint16_t faces[3] = {face, Rgb555(4, 4, 4), Rgb555(31, 31, 24)};
  for (int i = 0; i < 3; ++i) {
    ItemCanvas b(70, 22);
    b.Bevel(0, 0, 70, 22, i == 1 ? kParchmentDark : faces[0], i == 2 ? faces[2] : Rgb555(28, 24, 16), kInk, i == 1);
    b.CentredText(i == 1 ? 1 : 0, i == 1 ? 1 : 0, 70, 22, label, i == 2 ? Rgb555(31, 8, 4) : kInk);
    b.PutGump(gumps, firstId + i);
  }
}

// A figure standing in the part picture: head, neck, body, arms and legs.
void Figure(ItemCanvas& c, uint16_t skin, bool female) {
  c.Disc(90, 26, 14, skin);
  c.Fill(85, 38, 10, 8, skin);
  c.Fill(female ? 68 : 64, 46, female ? 44 : 52, 84, skin);
  c.Fill(46, 50, 16, 70, skin);
  c.Fill(118, 50, 16, 70, skin);
  c.Fill(68, 130, 18, 96, skin);
  c.Fill(94, 130, 18, 96, skin);
  if (female) c.Fill(64, 110, 52, 24, skin);
}

}  // namespace

void AddPaperdollArt(IndexedFile& gumps) {
  Backdrop(true).PutGump(gumps, 2000);
  Backdrop(false).PutGump(gumps, 2001);

  ItemCanvas scroll(20, 24);
  scroll.Bevel(0, 2, 20, 20, Rgb555(30, 29, 24), Rgb555(31, 31, 28), kParchmentDark);
  scroll.Fill(0, 0, 20, 3, Rgb555(18, 10, 4));
  scroll.Fill(0, 21, 20, 3, Rgb555(18, 10, 4));
  for (int y = 7; y < 19; y += 3) scroll.Fill(4, y, 12, 1, kInk);
  scroll.PutGump(gumps, 2002);

  const uint16_t face = Rgb555(26, 22, 14);
  Button(gumps, 2031, "HELP", face);
  Button(gumps, 2006, "OPTIONS", face);
  Button(gumps, 2009, "LOG OUT", face);
  Button(gumps, 2012, "JOURNAL", face);
  Button(gumps, 2015, "SKILLS", face);
  Button(gumps, 2018, "CHAT", face);
  Button(gumps, 2021, "PEACE", Rgb555(20, 26, 18));
  Button(gumps, 2024, "WAR", Rgb555(28, 12, 10));
  Button(gumps, 2027, "STATUS", face);

  ItemCanvas mini(70, 22);
  mini.Bevel(0, 0, 70, 22, kParchment, Rgb555(30, 28, 20), kParchmentDark);
  mini.CentredText(0, 0, 70, 22, "DOLL", kInk);
  mini.PutGump(gumps, 2030);

  for (int female = 0; female < 2; ++female) {
    ItemCanvas body(kPartW, kPartH);
    Figure(body, Rgb555(22, 22, 22), female != 0);
    body.PutGump(gumps, 12 + female);
  }

  // The shirt: grey cloth (dyed by a partial hue) with a brown trim that keeps its colour.
  ItemCanvas shirt(kPartW, kPartH);
  shirt.Fill(62, 44, 56, 80, Rgb555(26, 26, 26));
  shirt.Fill(44, 48, 20, 40, Rgb555(26, 26, 26));
  shirt.Fill(116, 48, 20, 40, Rgb555(26, 26, 26));
  shirt.Fill(62, 120, 56, 4, Rgb555(16, 9, 3));
  shirt.Fill(84, 44, 12, 6, Rgb555(16, 9, 3));
  shirt.PutGump(gumps, 50000 + kShirtAnimation);

  // The trousers reach up to the waist, the middle of the part picture.
  ItemCanvas trousers(kPartW, kPartH);
  trousers.Fill(66, 116, 48, 20, Rgb555(8, 10, 18));
  trousers.Fill(66, 130, 22, 92, Rgb555(8, 10, 18));
  trousers.Fill(92, 130, 22, 92, Rgb555(8, 10, 18));
  trousers.Fill(66, 116, 48, 3, Rgb555(18, 12, 4));
  trousers.PutGump(gumps, 50000 + kTrousersAnimation);

  // The backpack hangs at the right shoulder; its strap crosses the chest through the middle.
  ItemCanvas pack(kPartW, kPartH);
  pack.Bevel(132, 56, 34, 50, Rgb555(14, 8, 4), Rgb555(20, 13, 7), Rgb555(8, 4, 2));
  pack.Fill(136, 60, 26, 8, Rgb555(8, 4, 2));
  for (int w = -2; w <= 2; ++w) pack.Line(120 + w, 60, 78 + w, 144, Rgb555(8, 4, 2));
  pack.PutGump(gumps, 50000 + kBackpackAnimation);
}

}  // namespace sampledata
