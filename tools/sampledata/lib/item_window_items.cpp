// The item art the item windows show: the backpack, the bag, the three piles of coins, the shirt,
// the trousers and the vendor's goods (bread, apples); and the gathering of every window's art.
#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/item_window_art.h"

namespace sampledata {
namespace {

constexpr uint16_t kGold = Rgb555(30, 24, 4), kGoldDark = Rgb555(18, 12, 0);

void Coins(IndexedFile& art, int32_t graphic, int w, int h, int count) {
  ItemCanvas c(w, h);
  for (int i = 0; i < count; ++i) {
    const int x = 5 + (i * 7) % (w - 9), y = h - 5 - (i * 3) % (h - 8);
    c.Disc(x, y, 4, kGoldDark);
    c.Disc(x, y - 1, 3, kGold);
  }
  c.PutItemArt(art, graphic);
}

}  // namespace

void AddItemWindowGumpArt(IndexedFile& gumps) {
  AddContainerArt(gumps);
  AddPaperdollArt(gumps);
  AddStackAmountArt(gumps);
  AddPopupMenuArt(gumps);
  AddQuestArrowArt(gumps);
  AddTradeArt(gumps);
  AddShopArt(gumps);
}

void AddItemWindowItemArt(IndexedFile& art) {
  ItemCanvas pack(30, 30);
  pack.Bevel(3, 6, 24, 22, Rgb555(14, 8, 4), Rgb555(20, 13, 7), Rgb555(8, 4, 2));
  pack.Fill(3, 6, 24, 8, Rgb555(10, 6, 3));
  pack.Line(8, 6, 10, 0, Rgb555(8, 4, 2));
  pack.Line(22, 6, 20, 0, Rgb555(8, 4, 2));
  pack.PutItemArt(art, 3701);

  ItemCanvas bag(24, 24);
  bag.Disc(12, 15, 9, Rgb555(10, 12, 16));
  bag.Fill(8, 3, 8, 5, Rgb555(10, 12, 16));
  bag.Fill(7, 7, 10, 2, Rgb555(20, 16, 8));
  bag.PutItemArt(art, 3702);

  Coins(art, 3821, 12, 10, 1);
  Coins(art, 3822, 18, 14, 4);
  Coins(art, 3823, 26, 18, 9);

  ItemCanvas shirt(26, 24);
  shirt.Fill(6, 2, 14, 20, Rgb555(26, 26, 26));
  shirt.Fill(0, 3, 7, 9, Rgb555(26, 26, 26));
  shirt.Fill(19, 3, 7, 9, Rgb555(26, 26, 26));
  shirt.Fill(10, 2, 6, 3, Rgb555(16, 9, 3));
  shirt.PutItemArt(art, 5399);

  ItemCanvas trousers(20, 28);
  trousers.Fill(2, 0, 16, 6, Rgb555(8, 10, 18));
  trousers.Fill(2, 4, 7, 24, Rgb555(8, 10, 18));
  trousers.Fill(11, 4, 7, 24, Rgb555(8, 10, 18));
  trousers.Fill(2, 0, 16, 2, Rgb555(18, 12, 4));
  trousers.PutItemArt(art, 5422);

  ItemCanvas bread(24, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 24; ++x) {
      const int dx = x - 12, dy = y - 7;
      if (dx * dx / 4 + dy * dy * 3 <= 40) bread.Set(x, y, y < 5 ? Rgb555(22, 13, 4) : Rgb555(27, 19, 8));
    }
  bread.PutItemArt(art, 200);

  ItemCanvas apple(14, 14);
  apple.Disc(7, 8, 5, Rgb555(26, 4, 3));
  apple.Disc(5, 6, 1, Rgb555(31, 16, 14));
  apple.Line(7, 3, 8, 0, Rgb555(8, 5, 1));
  apple.PutItemArt(art, 2512);
}

}  // namespace sampledata
