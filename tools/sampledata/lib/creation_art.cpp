// Character creation's gump art: the profession page (its title band 1419, the advanced choice's
// picture 5504 to 5506, the up arrow's hover and pressed looks 4509 and 4510, the picture's press
// area 5545 and the sample professions' pictures 5560 to 5569), the appearance page (its pieces 1800
// to 1804, the sex buttons 1805 to 1810, the grey bodies and clothes 1888 to 1892, 1848, 1849 and
// 1812 that the page dyes, the hair and beard pictures, and the column frame 3600 around the
// main menu's tile 3604) and the city map (5528 with the city dots 1209 and 1210).
#include <string>

#include "tools/sampledata/lib/creation_art.h"
#include "tools/sampledata/lib/gump_canvas.h"

namespace sampledata {
namespace {

constexpr uint16_t kParchment = Rgb555(25, 22, 15), kParchmentDark = Rgb555(16, 13, 8), kInk = Rgb555(6, 4, 2);
constexpr uint16_t kGold = Rgb555(28, 22, 6);
constexpr int kPartW = 160, kPartH = 300;  // every layer of the preview figure

uint16_t Grey(int level) { return Rgb555(level, level, level); }

// A labelled picture in three looks: normal, under the mouse, pressed.
void Picture(IndexedFile& gumps, int firstId, int w, int h, const char* label, uint16_t face, int looks = 3) {
  for (int i = 0; i < looks; ++i) {
    ItemCanvas c(w, h);
    const uint16_t f = i == 1 ? Rgb555(31, 28, 18) : i == 2 ? kParchmentDark : face;
    c.Bevel(0, 0, w, h, f, Rgb555(30, 28, 20), kInk, i == 2);
    c.CentredText(i == 2 ? 1 : 0, i == 2 ? 1 : 0, w, h, label, kInk);
    c.PutGump(gumps, firstId + i);
  }
}

// The figure's layers are drawn at one place: each picture starts at the figure's top left and is
// as tall as its part needs (its middle pixel lies on the part).
ItemCanvas Layer(int height = kPartH) { return ItemCanvas(kPartW, height); }

void Body(IndexedFile& gumps, int id, bool female) {
  ItemCanvas c = Layer();
  const uint16_t skin = Grey(24), shade = Grey(19);
  c.Disc(80, 34, 20, skin);
  c.Fill(73, 52, 14, 12, shade);
  c.Fill(female ? 56 : 50, 62, female ? 48 : 60, 110, skin);
  c.Fill(26, 66, 20, 100, skin);
  c.Fill(114, 66, 20, 100, skin);
  c.Fill(54, 172, 22, 118, skin);
  c.Fill(84, 172, 22, 118, skin);
  if (female) c.Fill(50, 150, 60, 26, skin);
  c.PutGump(gumps, id);
}

void Clothes(IndexedFile& gumps) {
  ItemCanvas base = Layer(340);  // the figure's underclothes, not dyed
  base.Fill(52, 160, 56, 20, Rgb555(20, 18, 14));
  base.PutGump(gumps, 1890);
  ItemCanvas baseFemale = Layer(208);
  baseFemale.Fill(56, 96, 48, 16, Rgb555(20, 18, 14));
  baseFemale.PutGump(gumps, 1891);

  ItemCanvas trousers = Layer(340);
  trousers.Fill(52, 160, 56, 22, Grey(20));
  trousers.Fill(52, 182, 26, 100, Grey(20));
  trousers.Fill(82, 182, 26, 100, Grey(20));
  trousers.PutGump(gumps, 1848);
  ItemCanvas skirt = Layer(340);
  for (int y = 150; y < 260; ++y) skirt.Fill(54 - (y - 150) / 5, y, 52 + 2 * ((y - 150) / 5), 1, Grey(20));
  skirt.PutGump(gumps, 1892);

  for (int id : {1849, 1812}) {
    ItemCanvas shirt = Layer(224);
    const bool female = id == 1812;
    shirt.Fill(female ? 54 : 48, 62, female ? 52 : 64, 100, Grey(26));
    shirt.Fill(24, 64, 24, 50, Grey(26));
    shirt.Fill(112, 64, 24, 50, Grey(26));
    shirt.PutGump(gumps, id);
  }
}

// Hair on the head: a cap of shapes, longer below the ears for some styles.
void Hair(IndexedFile& gumps, int id, int length, bool tails) {
  ItemCanvas c = Layer(56);
  c.Disc(80, 26, 20, Grey(14));
  c.Fill(60, 14, 40, 10, Grey(14));
  if (length > 0) {
    c.Fill(58, 26, 8, length, Grey(14));
    c.Fill(94, 26, 8, length, Grey(14));
  }
  if (tails) {
    c.Fill(48, 30, 8, 30, Grey(14));
    c.Fill(104, 30, 8, 30, Grey(14));
  }
  c.PutGump(gumps, id);
}

void Beard(IndexedFile& gumps, int id, int length, bool moustache) {
  ItemCanvas c = Layer(86);
  if (length > 0) c.Fill(68, 42, 24, length, Grey(12));
  if (moustache || length < 2) c.Fill(70, 40, 20, 6, Grey(12));
  c.PutGump(gumps, id);
}

void Map(IndexedFile& gumps) {
  // The sea and the island on the left, a parchment panel on the right for the city's description.
  ItemCanvas c(583, 400, Rgb555(6, 10, 18));
  c.Bevel(390, 0, 193, 400, kParchment, Rgb555(30, 28, 20), kParchmentDark);
  // Land: a rough island of overlapping discs, parchment-coloured.
  const int discs[][3] = {{120, 110, 90}, {220, 90, 80}, {300, 160, 70}, {180, 220, 110}, {120, 300, 80},
                          {250, 300, 70}, {80, 200, 60},  {320, 240, 50}};
  for (const auto& d : discs) c.Disc(d[0], d[1], d[2], kParchment);
  for (const auto& d : discs) c.Disc(d[0], d[1], d[2] / 3, Rgb555(20, 24, 12));
  c.Outline(0, 0, 390, 400, kInk);
  c.PutGump(gumps, 5528);
  for (int id : {1209, 1210}) {
    ItemCanvas dot(7, 7);
    dot.Disc(3, 3, 3, id == 1210 ? Rgb555(31, 4, 4) : kInk);
    dot.PutGump(gumps, id);
  }
}

}  // namespace

void AddCreationArt(IndexedFile& gumps) {
  // The profession page.
  ItemCanvas title(350, 28);
  title.Bevel(0, 0, 350, 28, kParchment, Rgb555(30, 28, 20), kParchmentDark);
  // The text stands right of the chosen picture's plate, which the page draws over the band's left.
  title.CentredText(90, 0, 260, 28, "CHOOSE A PROFESSION", kInk);
  title.PutGump(gumps, 1419);
  Picture(gumps, 5504, 62, 62, "OWN", Rgb555(22, 18, 10));
  for (int id : {4509, 4510}) {
    ItemCanvas up(24, 24);
    up.Bevel(0, 0, 24, 24, id == 4509 ? Rgb555(31, 28, 18) : kParchmentDark, Rgb555(30, 28, 20), kInk, id == 4510);
    for (int row = 0; row < 8; ++row) up.Fill(12 - row, 6 + row, 2 * row + 1, 1, kInk);
    up.PutGump(gumps, id);
  }
  ItemCanvas pictureArea(62, 62, kParchmentDark);
  pictureArea.PutGump(gumps, 5545);
  const char* professions[] = {"CRAFT", "SMITH", "TAILOR", "WARRIOR", "MAGE"};
  for (int i = 0; i < 5; ++i) Picture(gumps, 5560 + 2 * i, 62, 62, professions[i], Rgb555(20, 16, 8), 1);
  for (int i = 0; i < 5; ++i) Picture(gumps, 5561 + 2 * i, 62, 62, professions[i], kParchmentDark, 1);

  // The appearance page.
  ItemCanvas backdrop(kPartW, kPartH);
  backdrop.Bevel(0, 0, kPartW, kPartH, Rgb555(12, 10, 7), kParchmentDark, Rgb555(22, 19, 12), true);
  backdrop.PutGump(gumps, 1800);
  ItemCanvas heading(200, 14, kParchmentDark);
  heading.CentredText(0, 0, 200, 14, "NAME", kGold);
  heading.PutGump(gumps, 1801);
  ItemCanvas cap(6, 34, kGold);
  cap.PutGump(gumps, 1802);
  ItemCanvas bar(216, 2, kGold);
  bar.PutGump(gumps, 1803);
  cap.PutGump(gumps, 1804);
  Picture(gumps, 1805, 70, 24, "FEMALE", Rgb555(24, 14, 18));
  Picture(gumps, 1808, 70, 24, "MALE", Rgb555(14, 16, 24));
  Body(gumps, 1888, true);
  Body(gumps, 1889, false);
  Clothes(gumps);
  struct HairPicture {
    int id, length;
    bool tails;
  };
  const HairPicture hairs[] = {{1875, 0, false}, {1876, 40, false}, {1879, 20, true},  {1877, 0, false},
                               {1871, 16, false}, {1874, 0, false}, {1873, 10, false}, {1880, 0, false},
                               {1870, 0, true},  {1841, 8, true},   {1847, 6, false},  {1842, 60, false},
                               {1845, 30, true}, {1843, 0, false},  {1844, 24, false}, {1839, 18, false},
                               {1846, 4, false}, {1836, 10, true},  {1840, 12, false}};
  for (const HairPicture& h : hairs) Hair(gumps, h.id, h.length, h.tails);
  const int beards[][3] = {{1881, 10, 0}, {1882, 34, 1}, {1883, 34, 0}, {1884, 0, 1},
                           {1885, 14, 0}, {1886, 14, 1}, {1887, 20, 1}};
  for (const auto& b : beards) Beard(gumps, b[0], b[1], b[2] != 0);
  // The column frame (its centre is the main menu's tile, 3604).
  for (int piece = 0; piece < 9; ++piece) {
    if (piece == 4) continue;
    ItemCanvas p(8, 8, piece % 2 ? kParchmentDark : kGold);
    p.PutGump(gumps, 3600 + piece);
  }

  Map(gumps);
}

}  // namespace sampledata
