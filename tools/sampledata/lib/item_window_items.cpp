// The item art the item windows show beside the world's own (the backpack, the coins and the bread
// are the world art's): the bag, the shirt, the trousers and the vendor's apples; and the gathering
// of every window's art.
#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/item_window_art.h"

namespace sampledata {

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
  ItemCanvas bag(24, 24);
  bag.Disc(12, 15, 9, Rgb555(10, 12, 16));
  bag.Fill(8, 3, 8, 5, Rgb555(10, 12, 16));
  bag.Fill(7, 7, 10, 2, Rgb555(20, 16, 8));
  bag.PutItemArt(art, 3702);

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

  ItemCanvas apple(14, 14);
  apple.Disc(7, 8, 5, Rgb555(26, 4, 3));
  apple.Disc(5, 6, 1, Rgb555(31, 16, 14));
  apple.Line(7, 3, 8, 0, Rgb555(8, 5, 1));
  apple.PutItemArt(art, 2512);
}

}  // namespace sampledata
