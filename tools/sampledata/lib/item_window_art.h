#pragma once
// The sample's art of the item windows, each window's pictures painted by a writer of its own:
// containers (9, 60 with its minimised 80, 61, the trade pane 82, the pouch's pictures 69 and 70),
// the paperdoll (2000 to 2033, the bodies 12 and 13, the worn shirt, trousers and backpack), the
// stack amount (2140 to 2142, the slider 2117 and 2118), the context menu (2620 to 2628, 5602 and
// 5606), the quest arrow (4500 to 4507), the trade window (2150 to 2154) and the shop (2160 to 2163,
// 2088, 55 to 59); and the item art of the things they show.
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

void AddContainerArt(IndexedFile& gumps);
void AddPaperdollArt(IndexedFile& gumps);
void AddStackAmountArt(IndexedFile& gumps);
void AddPopupMenuArt(IndexedFile& gumps);
void AddQuestArrowArt(IndexedFile& gumps);
void AddTradeArt(IndexedFile& gumps);
void AddShopArt(IndexedFile& gumps);

// Every window's art above.
void AddItemWindowGumpArt(IndexedFile& gumps);
// The item art of the backpack, the bag, the coins' three piles, the shirt, the trousers and the
// vendor's goods.
void AddItemWindowItemArt(IndexedFile& art);

// The worn pictures' animation numbers (gump art 50000 + n).
constexpr int kShirtAnimation = 405;
constexpr int kTrousersAnimation = 406;
constexpr int kBackpackAnimation = 422;

}  // namespace sampledata
