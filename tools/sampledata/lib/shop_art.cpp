// The shop: the buy list (2160) and the sell list (2162) with their list area (30, 58)-(228, 236),
// scroll arrows and thumb track; the buy bill (2161) and the sell bill (2163) with their rows'
// area (32, 66)-(228, 156), the signature line, the quill and clear buttons and the totals' labels;
// the thumb (2088), a row's more and less buttons (55, 56) and the three pieces of a row's divider
// (57, 58, 59).
#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/item_window_art.h"

namespace sampledata {
namespace {

constexpr uint16_t kPaper = Rgb555(27, 25, 19), kPaperDark = Rgb555(17, 15, 10), kInk = Rgb555(6, 4, 2);
constexpr uint16_t kWood = Rgb555(14, 9, 5), kWoodLight = Rgb555(21, 15, 8), kWoodDark = Rgb555(7, 4, 2);

void Arrow(ItemCanvas& c, int x, int y, bool up) {
  for (int i = 0; i < 5; ++i) c.Fill(x + 5 - i, up ? y + 3 + i : y + 10 - i, 2 * i + 1, 1, kInk);
}

void ScrollBar(ItemCanvas& c, int upTop, int trackTop, int trackBottom, int downTop) {
  c.Bevel(232, upTop, 20, 14, kPaper, kWoodLight, kWoodDark);
  Arrow(c, 236, upTop, true);
  c.Bevel(238, trackTop, 8, trackBottom - trackTop, kPaperDark, kWoodDark, kWoodLight, true);
  c.Bevel(232, downTop, 20, 14, kPaper, kWoodLight, kWoodDark);
  Arrow(c, 236, downTop, false);
}

ItemCanvas List(const char* title) {
  ItemCanvas c(260, 250);
  c.Bevel(0, 0, 260, 250, kWood, kWoodLight, kWoodDark);
  c.Text(12, 16, title, Rgb555(30, 28, 20), 2);
  c.Bevel(30, 58, 199, 179, kPaper, kPaperDark, Rgb555(31, 30, 26), true);
  ScrollBar(c, 48, 66, 188, 192);
  return c;
}

ItemCanvas Bill(bool sell) {
  ItemCanvas c(260, 230);
  c.Bevel(0, 0, 260, 230, kPaper, Rgb555(31, 30, 26), kPaperDark);
  // The list window covers the bill's top left corner (the bill stands at its x + 170, y + 214):
  // the heading keeps to the right of it, the columns' names below it.
  c.Text(96, 12, sell ? "BILL OF SALE" : "BILL OF PURCHASE", kInk);
  c.Text(12, 44, "AMOUNT", kInk);
  c.Text(56, 44, "ITEM", kInk);
  c.Fill(32, 62, 196, 1, kPaperDark);
  c.Fill(32, 160, 196, 1, kPaperDark);
  ScrollBar(c, 50, 66, 154, 156);
  // The quill that signs, the cross that clears, the signature's line.
  c.Bevel(34, 196, 21, 23, kPaperDark, kPaper, kInk);
  c.Line(38, 215, 50, 199, kInk);
  c.Line(39, 215, 51, 199, kInk);
  c.Bevel(207, 200, 17, 16, kPaperDark, kPaper, kInk);
  c.Line(210, 203, 220, 212, kInk);
  c.Line(220, 203, 210, 212, kInk);
  c.Fill(72, 212, 124, 1, kInk);
  if (sell) {
    c.Text(140, 174, "TOTAL", kInk);
  } else {
    c.Text(34, 174, "TOTAL", kInk);
    c.Text(150, 174, "GOLD", kInk);
  }
  return c;
}

}  // namespace

void AddShopArt(IndexedFile& gumps) {
  List("BUY").PutGump(gumps, 2160);
  List("SELL").PutGump(gumps, 2162);
  Bill(false).PutGump(gumps, 2161);
  Bill(true).PutGump(gumps, 2163);

  ItemCanvas thumb(16, 14);
  thumb.Bevel(0, 0, 16, 14, kWoodLight, Rgb555(28, 22, 12), kWoodDark);
  thumb.PutGump(gumps, 2088);

  for (int less = 0; less < 2; ++less) {
    ItemCanvas b(16, 17);
    b.Bevel(0, 0, 16, 17, less ? Rgb555(24, 14, 12) : Rgb555(14, 22, 12), kPaper, kInk);
    b.Fill(4, 8, 8, 2, kInk);
    if (!less) b.Fill(7, 5, 2, 8, kInk);
    b.PutGump(gumps, 55 + less);
  }
  const int widths[3] = {6, 12, 6};
  for (int i = 0; i < 3; ++i) {
    ItemCanvas bar(widths[i], 4);
    bar.Fill(0, 1, widths[i], 2, kPaperDark);
    if (i != 1) bar.Fill(i == 0 ? 0 : widths[i] - 2, 0, 2, 4, kWoodDark);
    bar.PutGump(gumps, 57 + i);
  }
}

}  // namespace sampledata
