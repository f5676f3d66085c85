// The container windows: a leather backpack (60; minimised 80, its minimise button at 103, 161), a
// cloth bag (61), a pouch (9, whose clasp flips between 69 and 70) and the trade pane (82). Each
// item area (the gump manager's table) is a lighter inner field.
#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/item_window_art.h"

namespace sampledata {
namespace {

constexpr uint16_t kLeather = Rgb555(14, 8, 4), kLeatherDark = Rgb555(8, 4, 2), kLeatherLight = Rgb555(20, 13, 7);
constexpr uint16_t kInside = Rgb555(6, 4, 3), kStitch = Rgb555(24, 20, 12), kInk = Rgb555(28, 26, 20);

// A rounded body with a stitched border and the item area as a darker inside.
ItemCanvas ContainerBody(int w, int h, int areaL, int areaT, int areaR, int areaB, uint16_t face, uint16_t dark,
                     const char* label) {
  ItemCanvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = x < 12 ? 12 - x : x > w - 13 ? x - (w - 13) : 0;
      const int dy = y < 12 ? 12 - y : y > h - 13 ? y - (h - 13) : 0;
      if (dx * dx + dy * dy <= 144) c.Set(x, y, dx * dx + dy * dy > 100 ? dark : face);
    }
  for (int x = 10; x < w - 10; x += 4) {
    c.Set(x, 5, kStitch);
    c.Set(x + 1, 5, kStitch);
    c.Set(x, h - 6, kStitch);
    c.Set(x + 1, h - 6, kStitch);
  }
  c.Bevel(areaL - 2, areaT - 2, areaR - areaL + 4, areaB - areaT + 4, kInside, dark, kLeatherLight, true);
  c.CentredText(0, 6, w, areaT - 8, label, kInk);
  return c;
}

}  // namespace

void AddContainerArt(IndexedFile& gumps) {
  // The backpack: item area (44, 65)-(186, 159); its minimise button's place below it.
  ItemCanvas pack = ContainerBody(230, 200, 44, 65, 186, 159, kLeather, kLeatherDark, "BACKPACK");
  pack.Bevel(103, 161, 21, 20, kLeatherLight, kStitch, kLeatherDark);
  pack.Fill(107, 170, 13, 2, kInk);
  // Straps over the flap.
  pack.Fill(60, 18, 6, 44, kLeatherDark);
  pack.Fill(164, 18, 6, 44, kLeatherDark);
  pack.PutGump(gumps, 60);

  ItemCanvas mini(60, 22);
  mini.Bevel(0, 0, 60, 22, kLeather, kLeatherLight, kLeatherDark);
  mini.CentredText(0, 0, 60, 22, "PACK", kInk);
  mini.PutGump(gumps, 80);

  const uint16_t cloth = Rgb555(10, 12, 16), clothDark = Rgb555(5, 6, 9);
  ContainerBody(170, 150, 29, 34, 137, 128, cloth, clothDark, "BAG").PutGump(gumps, 61);

  ItemCanvas pouch = ContainerBody(150, 210, 20, 85, 124, 196, kLeatherLight, kLeatherDark, "POUCH");
  pouch.PutGump(gumps, 9);
  for (int id : {69, 70}) {
    ItemCanvas clasp(40, 20);
    clasp.Bevel(0, 0, 40, 20, id == 69 ? kStitch : kLeatherDark, kInk, kLeatherDark);
    clasp.Disc(20, 10, id == 69 ? 5 : 3, kLeather);
    clasp.PutGump(gumps, id);
  }

  // The trade pane: the whole picture is the item area.
  ItemCanvas pane(110, 62);
  pane.Bevel(0, 0, 110, 62, kInside, kLeatherDark, kLeatherLight, true);
  pane.PutGump(gumps, 82);
}

}  // namespace sampledata
