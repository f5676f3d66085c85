/*
 * Shows a vendor's goods for buying, or the player's goods a vendor will take, and gathers the
 * choices in a bill shown by a second window. Buy rows are read afresh from the vendor's layer 26
 * and 27 containers, while sell rows come from the records given at construction. The first shown
 * row is kept as a serial and layer, or as a record index, and drawing, hit tests and scrolling
 * work from it. Picking a row and adding it changes the bill, then both windows repaint. Accept
 * sends the bill and sets waiting, which holds back list updates until CloseShop clears it.
 */
#include "windows/shop_gump.h"

#include <algorithm>

#include "core/cliloc.h"
#include "core/language_manager.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "net/window_packets.h"
#include "windows/bill_gump.h"
#include "windows/item_actions.h"
#include "windows/item_picture.h"
#include "windows/targeting_state.h"
#include "windows/text_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"

namespace {

constexpr int kBuyArt = 2160;
constexpr int kSellArt = 2162;
constexpr int kThumbArt = 2088;
constexpr int kDividerArt = 57;
constexpr int kRowFont = 9;
constexpr int kSelectedHue = 33, kRowHue = 543;
// One less than the hues above: 32 for 33 and 542 for 543. DrawRows adds the 1 back when it asks
// for the colour.
constexpr int kSelectedEntry = 32, kRowEntry = 542;  // hue table entries of the 16-bit rows
constexpr int kDividerHeight = 18;
constexpr int kMinRowHeight = 44;
constexpr int kTextWrap = 100;
constexpr int kBuyLayer = 26, kResaleLayer = 27;

// The inclusive list area less 2 on each side, as an exclusive clip.
constexpr ScreenRect kListClip{CShopGump::kListArea.left + 2, CShopGump::kListArea.top + 2,
                               CShopGump::kListArea.right - 2 + 1, CShopGump::kListArea.bottom - 2 + 1};
// The last row of pixels inside the clip, so it is one less than kListClip.bottom.
constexpr int kClipBottom = CShopGump::kListArea.bottom - 2;

bool UserIsEnglish() {
  const char* code = LanguageManager::getUserLanguageCodeString();
  return IsEnglishLanguage(code ? code : "");
}

// What one row shows, measured once.
struct RowLook {
  ShopRowText text;
  ItemPicture picture;
  int32_t artHeight = kMinRowHeight;
  int32_t height = kMinRowHeight;  // max(art height, text height)
  bool selected = false;
  int offered = 0;
};

// An empty name is handed on as null, and the text table is asked only when the name yields a
// number other than 0.
ShopRowText RowTextFor(const std::string& name, uint32_t price) {
  const std::string* shown = name.empty() ? nullptr : &name;
  const int32_t number = shown ? ShopNameNumber(name) : 0;
  return MakeShopRowText(shown, price, number ? GetClilocString(number) : std::u16string(), UserIsEnglish());
}

// Wide and narrow text use different fonts, so each is measured by its own service, both wrapped
// at 100 pixels as in the drawing.
int32_t TextHeight(const ShopRowText& t) {
  gumpsvc::Services& s = gumpsvc::Get();
  if (t.wide) return s.unicodeWrapHeight(t.text.c_str(), kTextWrap);
  int32_t w = 0, h = 0;
  s.calcInfoWrap(kRowFont, t.narrow.c_str(), kTextWrap, &w, &h);
  return h;
}

// A picture without a size counts as 44 high. The result may still be below 44 for small art with
// short text; callers raise it to 44 and DrawRows uses the difference to centre the picture.
void MeasureRow(RowLook& look) {
  int32_t w = 0, h = 0;
  look.artHeight = PictureSize(look.picture, w, h) ? h : kMinRowHeight;
  look.height = std::max(look.artHeight, TextHeight(look.text));
}

ItemPicture RecordPicture(const SellRecord& r) {
  ItemPicture p;
  // Static art follows the 0x4000 land entries, so graphic 0x10 is entry 0x4010.
  p.id = 0x4000 + r.graphic;
  SetPictureHue(p, ItemHueIndex(r.hue), &SpanHue);
  return p;
}

ItemPicture ShopItemPicture(const CDynamicObj& item) {
  ItemPicture p;
  p.id = ItemArtEntry(item);
  SetPictureHue(p, ItemHueIndex(item.hue), &SpanHue);
  return p;
}

// The live check stands before the virtual call, which must not be made on a deleted object.
bool IsShopWindow(CGump* g) { return g && IsLiveObject(g) && g->IsShopGump(); }

}  // namespace

// Draws a left end, repeated middles and a right end across the width of c, whose edges are
// inclusive; the clip therefore adds 1. With a span of 100 and pieces 10, 20 and 10 wide, middles
// start at 10, 30, 50, 70 and 90, and the right end at 90 is drawn last, over the surplus.
void DrawThreePieceBarClipped(int bx, int by, int n, FrameBitmap* b, const ScreenRect& c) {
  if (!b) return;
  gumpsvc::Services& s = gumpsvc::Get();
  int32_t w[3] = {}, h = 0;
  for (int i = 0; i < 3; ++i) {
    s.gumpSize(n + i, w[i], h);
    // A missing piece draws no bar at all; a middle of width 0 would also keep the loop below from
    // ending.
    if (w[i] <= 0) return;
  }
  const ScreenRect clip{c.left, c.top, c.right + 1, c.bottom + 1};
  const DrawTarget t = FrameBitmapTarget(b);
  const int span = c.right - c.left + 1;
  s.drawGump(&SpanCopyTransparent, n, clip, bx, by, t);
  for (int off = w[0]; off < span; off += w[1]) s.drawGump(&SpanCopyTransparent, n + 1, clip, bx + off, by, t);
  s.drawGump(&SpanCopyTransparent, n + 2, clip, bx + c.right - c.left - w[2] + 1, by, t);
}

// ---------------------------------------------------------------------------------------------

CShopGump::CShopGump(int x_, int y_, CMobile* vendor) : CGump(x_, y_, nullptr, vendor, 1, 1, 1) {
  LinkToVendor(vendor);
  // Comes before Build, which already draws the list, so that the first item shows as selected
  // from the start.
  ResetFirstRow();
  Build(kBuyArt);
}

CShopGump::CShopGump(int x_, int y_, CMobile* vendor, std::vector<SellRecord> recs)
    : CGump(x_, y_, nullptr, vendor, 1, 1, 1), records(std::move(recs)) {
  // Must be set before Build, since it decides which rows are drawn and which kind of bill is
  // made.
  sell = 1;
  LinkToVendor(vendor);
  Build(kSellArt);
}

// A vendor has two slots for its windows. The first free one is taken, and with both in use the
// window stays unlinked; the destructor clears whichever slot points here.
void CShopGump::LinkToVendor(CMobile* vendor) {
  debugName = "shop gump";
  if (!vendor) return;
  if (!vendor->view)
    vendor->view = this;
  else if (!vendor->secondView)
    vendor->secondView = this;
}

void CShopGump::Build(int art) {
  artId = art;
  gumpsvc::Get().gumpSize(art, width, height);
  // At least 1 each way, so that art without a size still gives a usable bitmap.
  width = stride = std::max(width, 1);
  height = std::max(height, 1);
  thumb = new CThumbGump(236, 66, true, 188, this, kThumbArt);
  thumb->AddGump(this);
  thumb->SetPosition(0, 1);
  auto* up = new CButtonGump(CButtonGump::Rect{232, 48, 251, 61}, this, CButtonGump::kAutoRepeat, 0, &OnShopScrollUp);
  up->AddGump(this);
  auto* down =
      new CButtonGump(CButtonGump::Rect{234, 192, 252, 206}, this, CButtonGump::kAutoRepeat, 0, &OnShopScrollDown);
  down->AddGump(this);
  RedrawList();
  // The bill window has no parent, so it is not one of this window's children: dragging has to
  // move it and the destructor has to delete it. It is made after the list, once sell and the size
  // are settled.
  billGump = new CBillGump(x + kBillDX, y + kBillDY, this, sell != 0);
  billGump->AddGump(nullptr);
}

CShopGump::~CShopGump() {
  // Set first, so that a ShopListChanged call caused by deleting the contents below would pass
  // this window over.
  waiting = 1;
  if (CMobile* v = Vendor()) {
    if (v->view == this) v->view = nullptr;
    if (v->secondView == this) v->secondView = nullptr;
    CContainerObj* buy = ShopContainer(kBuyLayer);
    CContainerObj* resale = ShopContainer(kResaleLayer);
    // Contents are deleted when both containers are there; with one missing, neither is touched.
    if (buy && resale) {
      buy->DeleteContents();
      resale->DeleteContents();
    }
  }
  records.clear();
  bill.rows.clear();
  if (billGump && IsLiveObject(billGump)) {
    CBillGump* b = billGump;
    // The pointer is cleared and the bill told to forget the shop before the delete, so neither
    // window reaches for the other while it goes.
    billGump = nullptr;
    b->ForgetShop();
    delete b;
  }
}

// Checked anew on each call, because the vendor can be deleted while the window is open.
CMobile* CShopGump::Vendor() const {
  return object && IsLiveObject(object) && object->IsMobile() ? static_cast<CMobile*>(object) : nullptr;
}

// Gives null for a lost vendor, an empty layer or something that is not a container; the loops
// over the list treat that as an empty list.
CContainerObj* CShopGump::ShopContainer(int layer) const {
  CMobile* v = Vendor();
  CDynamicObj* c = v ? v->Equipment(layer) : nullptr;
  return c && c->IsContainer() ? static_cast<CContainerObj*>(c) : nullptr;
}

// With nothing in layer 26 the serial becomes 0, and ShownRows then starts at the beginning unless
// an item matches it.
void CShopGump::ResetFirstRow() {
  CContainerObj* c = ShopContainer(kBuyLayer);
  CObj* first = c ? c->contentList.Head() : nullptr;
  firstSerial = selectedSerial = first && first->IsDynamic() ? static_cast<CDynamicObj*>(first)->serial : 0;
  firstLayer = selectedLayer = kBuyLayer;
}

// Returns the rows from the first shown one to the end, treating layer 26 and then layer 27 as one
// list. With A and B in 26 and C in 27, a first row of B gives B and C; if B has left, the result
// is A and C. The pointers in the rows are good only until the containers or records change, so
// use them at once.
std::vector<ShopListRow> CShopGump::ShownRows() const {
  std::vector<ShopListRow> rows;
  if (sell) {
    for (int i = std::max(firstRecord, 0); i < static_cast<int>(records.size()); ++i)
      rows.push_back(ShopListRow{nullptr, &records[static_cast<std::size_t>(i)], i, 0});
    return rows;
  }
  bool started = false;
  for (int layer : {kBuyLayer, kResaleLayer}) {
    CContainerObj* c = ShopContainer(layer);
    for (CObj* o = c ? c->contentList.Head() : nullptr; o; o = ContentList::Next(o)) {
      if (!o->IsDynamic()) continue;
      auto* d = static_cast<CDynamicObj*>(o);
      if (!started && layer == firstLayer && d->serial == firstSerial) started = true;
      if (started) rows.push_back(ShopListRow{d, nullptr, 0, static_cast<uint8_t>(layer)});
    }
  }
  if (!started) {
    // The first shown item left: the list starts at its beginning again.
    for (int layer : {kBuyLayer, kResaleLayer}) {
      CContainerObj* c = ShopContainer(layer);
      for (CObj* o = c ? c->contentList.Head() : nullptr; o; o = ContentList::Next(o))
        if (o->IsDynamic()) rows.push_back(ShopListRow{static_cast<CDynamicObj*>(o), nullptr, 0, static_cast<uint8_t>(layer)});
    }
  }
  return rows;
}

// Counts all entries of both containers, even those ShownRows skips. FirstRowPosition and
// HandleScroll count the same way, which keeps the thumb and the list in step.
int CShopGump::RowCount() const {
  if (sell) return static_cast<int>(records.size());
  int n = 0;
  for (int layer : {kBuyLayer, kResaleLayer})
    if (CContainerObj* c = ShopContainer(layer)) n += static_cast<int>(c->contentList.Count());
  return n;
}

// The count runs on from layer 26 into 27. A first item that has left gives 0, matching the
// restart in ShownRows.
int CShopGump::FirstRowPosition() const {
  if (sell) return firstRecord;
  int n = 0;
  for (int layer : {kBuyLayer, kResaleLayer}) {
    CContainerObj* c = ShopContainer(layer);
    for (CObj* o = c ? c->contentList.Head() : nullptr; o; o = ContentList::Next(o), ++n)
      if (layer == firstLayer && o->IsDynamic() && static_cast<CDynamicObj*>(o)->serial == firstSerial) return n;
  }
  return 0;
}

// An index out of range gives null, which callers take as price 0 and amount 0.
const SellRecord* CShopGump::Record(int index) const {
  return index >= 0 && index < static_cast<int>(records.size()) ? &records[static_cast<std::size_t>(index)] : nullptr;
}

// The bill stores a layer and serial instead of a pointer, so an item that left its container is
// simply not found here.
CDynamicObj* CShopGump::BillItem(const BillRow& row) const {
  CContainerObj* c = ShopContainer(row.layer);
  for (CObj* o = c ? c->contentList.Head() : nullptr; o; o = ContentList::Next(o))
    if (o->IsDynamic() && static_cast<CDynamicObj*>(o)->serial == row.serial) return static_cast<CDynamicObj*>(o);
  return nullptr;
}

uint32_t CShopGump::RowPrice(const BillRow& row) const {
  if (sell) {
    const SellRecord* r = Record(row.record);
    return r ? r->price : 0;
  }
  const CDynamicObj* item = BillItem(row);
  return item ? static_cast<uint32_t>(item->shopPrice) : 0;
}

void CShopGump::RedrawBuyList() { DrawRows(kBuyArt); }
void CShopGump::RedrawSellList() { DrawRows(kSellArt); }

// Repaints the whole frame: background, then rows from the top until one would start below the
// clip. Row heights and the 18 pixels between rows must stay the same as in RowAt, or clicks would
// land on the wrong row.
void CShopGump::DrawRows(int art) {
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  if (!b) return;
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget target = FrameBitmapTarget(b);
  s.drawGump(&SpanCopyTransparent, art, ScreenRect{0, 0, width, height}, 0, 0, target);
  int y = CShopGump::kListArea.top + 8;
  bool firstRow = true;
  for (const ShopListRow& row : ShownRows()) {
    if (y > kClipBottom) break;
    if (!firstRow) {
      // A bar that would not fit is left out, but y still moves on, so the position of the next
      // row does not depend on it.
      if (y + kDividerHeight < kClipBottom) DrawThreePieceBarClipped(kListClip.left, y, kDividerArt, b, ScreenRect{kListClip.left, kListClip.top, kListClip.right - 1, kListClip.bottom - 1});
      y += kDividerHeight;
    }
    firstRow = false;
    RowLook look;
    if (row.record) {
      look.text = RowTextFor(row.record->name, row.record->price);
      look.picture = RecordPicture(*row.record);
      look.selected = row.index == selectedRecord;
      BillRow key;
      key.record = static_cast<uint16_t>(row.index);
      // Shows what is left to add: 10 in the record with 3 in the bill gives 7.
      look.offered = row.record->amount - AmountInBill(bill, key, false);
    } else {
      look.text = RowTextFor(row.item->shopName, static_cast<uint32_t>(row.item->shopPrice));
      look.picture = ShopItemPicture(*row.item);
      look.selected = row.item->serial == selectedSerial && row.layer == selectedLayer;
      BillRow key;
      key.serial = row.item->serial;
      const int inBill = AmountInBill(bill, key, true);
      // A layer 27 item counts as one whatever its amount, the same limit AddToBuyList uses.
      look.offered = (row.layer == kResaleLayer ? 1 : row.item->amount) - inBill;
    }
    MeasureRow(look);
    if (look.text.wide) {
      s.unicodeDrawWrap(look.text.text.c_str(), kTextWrap, 92, y + 2,
                        gumpsvc::HueColour((look.selected ? kSelectedEntry : kRowEntry) + 1, 16), target, kListClip);
    } else {
      s.drawStringWrap(82, y + 2, kRowFont, look.selected ? kSelectedHue : kRowHue, look.text.narrow.c_str(), kTextWrap,
                       target, kListClip);
    }
    const std::string amount = std::to_string(look.offered);
    int32_t aw = 0, ah = 0, baseline = 0;
    s.calcInfo(kRowFont, amount.c_str(), &aw, &ah, &baseline);
    const int rowHeight = std::max(look.height, kMinRowHeight);
    // Set from the right edge less the text's width, so numbers of different lengths end at the
    // same column.
    s.drawString(kListClip.right - 1 - aw, y + rowHeight + baseline - 29, kRowFont,
                 look.selected ? kSelectedHue : kRowHue, amount.c_str(), target, kListClip);
    // A row measuring 30 is drawn 7 pixels lower, (44 - 30) / 2, to centre its picture in the
    // minimum height.
    DrawPicture(look.picture, b, kListClip, 32, look.height < kMinRowHeight ? y + (kMinRowHeight - look.height) / 2 : y);
    y += rowHeight;
  }
  if (y <= kClipBottom)
    DrawThreePieceBarClipped(kListClip.left, y, kDividerArt, b,
                             ScreenRect{kListClip.left, kListClip.top, kListClip.right - 1, kListClip.bottom - 1});
}

// Finds the row under a point by adding up row heights, with both edges of the list area counted
// as inside. It starts at top + 6, 2 above the first drawn row, and gives the divider to the row
// above it. A first row of 44 thus takes top + 6 to top + 67, and the second, drawn at top + 70,
// begins at top + 68. A point below the last row gives false and leaves out unchanged.
bool CShopGump::RowAt(int px, int py, ShopListRow& out) const {
  if (px < kListArea.left || px > kListArea.right || py < kListArea.top + 6 || py > kListArea.bottom) return false;
  int y = kListArea.top + 6;
  for (const ShopListRow& row : ShownRows()) {
    RowLook look;
    if (row.record) {
      look.text = RowTextFor(row.record->name, row.record->price);
      look.picture = RecordPicture(*row.record);
    } else {
      look.text = RowTextFor(row.item->shopName, static_cast<uint32_t>(row.item->shopPrice));
      look.picture = ShopItemPicture(*row.item);
    }
    MeasureRow(look);
    y += std::max(look.height, kMinRowHeight) + kDividerHeight;
    if (py < y) {
      out = row;
      return true;
    }
  }
  return false;
}

void CShopGump::PlaceThumb() {
  // An empty list still gets a range of 1, so the thumb is not given a range of zero.
  if (thumb) thumb->SetPosition(FirstRowPosition(), std::max(RowCount(), 1));
}

void CShopGump::AfterBillChange() {
  if (billGump && IsLiveObject(billGump)) {
    // The total is worked out first, so that the repaint can show it.
    billGump->ComputeTotal();
    billGump->RedrawList();
  }
}

// A positive or negative delta goes to ChangeBillRow together with the most this item allows. The
// bill is repainted if something changed; the shop's own list is left to the caller, as
// OnShopAddRepeat does.
void CShopGump::AddToBuyList(int layer, uint32_t serial, int delta) {
  BillRow key;
  key.layer = static_cast<uint8_t>(layer);
  key.serial = serial;
  const CDynamicObj* item = BillItem(key);
  // A layer-27 item is sold once; an item no longer in its container takes nothing more.
  const int cap = !item ? 0 : layer == kResaleLayer ? 1 : item->amount;
  if (ChangeBillRow(bill, key, true, delta, cap, kMaxBuyRows) != BillChange::None) AfterBillChange();
}

// An index without a record gets a limit of 0, so nothing can be added for it.
void CShopGump::AddToSellList(int index, int delta) {
  const SellRecord* r = Record(index);
  BillRow key;
  key.record = static_cast<uint16_t>(index);
  key.serial = r ? r->serial : 0;
  if (ChangeBillRow(bill, key, false, delta, r ? r->amount : 0, kMaxSellRows) != BillChange::None) AfterBillChange();
}

// Brings the bill in line after an item changed or left. A missing item loses its row; a stack
// that shrank below the billed amount cuts the row, so 5 billed with 3 left becomes 3. If the item
// still covers its row, nothing is repainted.
void CShopGump::RemoveVanishedItem(uint32_t serial) {
  if (sell) return;
  for (std::size_t i = 0; i < bill.rows.size(); ++i) {
    BillRow& row = bill.rows[i];
    if (row.serial != serial) continue;
    const CDynamicObj* item = BillItem(row);
    if (!item) {
      RemoveBillRow(bill, i);
      ShowSystemMessage(0, 3, "Item removed from shopping list.");
    } else if (row.layer == kBuyLayer && item->amount < row.amount) {
      row.amount = item->amount;
      const std::string text = std::string(item->GetName() ? item->GetName() : "") + " dropped to quantity (" +
                               std::to_string(item->amount) + ").";
      ShowSystemMessage(0, 3, text.c_str());
    } else {
      return;
    }
    AfterBillChange();
    // Stops after the first changed row, because removing one shifts the rows this loop is walking
    // over.
    return;
  }
}

// Sends the bill as it stands and leaves it in place; CloseShop with flag 1 empties it. waiting is
// set even when the vendor is gone and nothing can be sent.
void CShopGump::Accept() {
  waiting = 1;
  CMobile* v = Vendor();
  if (!v) return;
  PacketBuffer p;
  if (sell) {
    std::vector<SellItem> rows;
    for (const BillRow& r : bill.rows) rows.push_back(SellItem{r.serial, r.amount});
    BuildSellItems(p, v->serial, rows);
  } else {
    std::vector<BuyItem> rows;
    for (const BillRow& r : bill.rows) rows.push_back(BuyItem{r.layer, r.serial, r.amount});
    BuildBuyItems(p, v->serial, rows);
  }
  SendWindowPacket(p);
}

void CShopGump::ClearBill() {
  bill = BillList{};
  AfterBillChange();
}

// The bill window is repainted because its figures may depend on the gold.
void CShopGump::SetGold(uint32_t amount) {
  gold = amount;
  AfterBillChange();
}

// Moves the list on by one row, stopping when the last row is at the top. While the bill is being
// signed the list stays put.
void CShopGump::ScrollDown() {
  if (billGump && billGump->signing) return;
  if (sell) {
    if (firstRecord < static_cast<int>(records.size()) - 1) ++firstRecord;
  } else {
    const std::vector<ShopListRow> rows = ShownRows();
    if (rows.size() > 1) {
      // ShownRows begins with the first shown row, so entry 1 is its successor, also across the
      // step from layer 26 to 27.
      firstSerial = rows[1].item->serial;
      firstLayer = rows[1].layer;
    }
  }
  RedrawList();
  PlaceThumb();
}

// The containers are walked from the start, remembering the last item before the first shown one.
// From the first item of layer 27 this leads to the last item of layer 26. At the very top, or if
// the first shown item has left, the position stays as it is.
void CShopGump::ScrollUp() {
  if (billGump && billGump->signing) return;
  if (sell) {
    if (firstRecord > 0) --firstRecord;
  } else {
    CDynamicObj* previous = nullptr;
    uint8_t previousLayer = kBuyLayer;
    bool found = false;
    for (int layer : {kBuyLayer, kResaleLayer}) {
      CContainerObj* c = ShopContainer(layer);
      for (CObj* o = c ? c->contentList.Head() : nullptr; o && !found; o = ContentList::Next(o)) {
        if (!o->IsDynamic()) continue;
        auto* d = static_cast<CDynamicObj*>(o);
        if (layer == firstLayer && d->serial == firstSerial) {
          found = true;
          break;
        }
        previous = d;
        previousLayer = static_cast<uint8_t>(layer);
      }
      if (found) break;
    }
    if (found && previous) {
      firstSerial = previous->serial;
      firstLayer = previousLayer;
    }
  }
  RedrawList();
  PlaceThumb();
}

// Turns a thumb position into a row: with 7 rows, position 50 of 100 gives row 3, and position 100
// gives 7, which is cut to the last row, 6. The product is taken in 64 bits so that it cannot
// overflow.
void CShopGump::HandleScroll(int position, int range, CGump*) {
  const int n = RowCount();
  if (n <= 0 || range <= 0) return;
  const int row = std::min(static_cast<int>(static_cast<int64_t>(std::max(position, 0)) * n / range), n - 1);
  if (sell) {
    firstRecord = row;
  } else {
    // k runs on across both layers, as in RowCount. If the entry at that row is not a dynamic
    // object, the first row stays unchanged.
    int k = 0;
    for (int layer : {kBuyLayer, kResaleLayer}) {
      CContainerObj* c = ShopContainer(layer);
      for (CObj* o = c ? c->contentList.Head() : nullptr; o; o = ContentList::Next(o), ++k)
        if (k == row && o->IsDynamic()) {
          firstSerial = static_cast<CDynamicObj*>(o)->serial;
          firstLayer = static_cast<uint8_t>(layer);
        }
    }
  }
  RedrawList();
}

// Remembers whether the press hit a row, since that decides the rest: a row can be picked or
// added, while a press elsewhere lets the window be dragged. A press outside the rows keeps the
// old selection.
void CShopGump::HandleLButtonDown(int px, int py) {
  BringToFront(false);
  rowPressed = 0;
  held = 1;
  pressX = px;
  pressY = py;
  clicks.Press(px, py);
  ShopListRow row;
  if (RowAt(px, py, row)) {
    rowPressed = 1;
    if (row.record) {
      selectedRecord = row.index;
    } else {
      selectedSerial = row.item->serial;
      selectedLayer = row.layer;
    }
    RedrawList();
  }
}

void CShopGump::HandleLButtonUp(int, int) {
  held = 0;
  // A double click on a row adds it to the bill through the same function the repeating add uses.
  if (clicks.Release() == ClickMachine::Event::DoubleClick && rowPressed) OnShopAddRepeat(this);
  MouseManager::ReleaseCaptureOf(this);
}

void CShopGump::HandleMouseTick() {
  // A single click is reported on a tick, not at the release, so the first click of a double click
  // does not pick a target.
  if (clicks.Tick() != ClickMachine::Event::SingleClick) return;
  if (sell || !rowPressed || !TargetCursorWaits()) return;
  BillRow key;
  key.layer = selectedLayer;
  // The item is looked up again, as it may have left the container since the press.
  key.serial = selectedSerial;
  if (CDynamicObj* item = BillItem(key)) PickTarget(item);
}

void CShopGump::HandleMouseDrag(int px, int py) {
  if (!held) return;
  if (clicks.State() != 0) clicks.Move(px, py);
  // Holding a row does not move the window, but the click machine has already been told of the
  // movement.
  if (rowPressed) return;
  const int dx = px - pressX, dy = py - pressY;
  if (dx == 0 && dy == 0) return;
  MoveGump(dx, dy, true, nullptr, true);
  // The bill's step is taken from the shop's new place, not from dx and dy, so the two keep their
  // distance even if the shop moved by a different amount.
  if (billGump && IsLiveObject(billGump))
    billGump->MoveGump(x + kBillDX - billGump->x, y + kBillDY - billGump->y, true, nullptr, false);
}

// The destructor closes the bill window as well; no member may be used after this.
void CShopGump::HandleRButtonUp(int, int) { delete this; }

// ---------------------------------------------------------------------------------------------

CGump* MakeBuyWindow(CObj* vendor, int px, int py) {
  if (!vendor || !vendor->IsMobile()) return nullptr;
  auto* m = static_cast<CMobile*>(vendor);
  CDynamicObj* c = m->Equipment(kBuyLayer);
  // A buy window needs the layer 26 container; a missing layer 27 is accepted and simply adds no
  // rows.
  if (!c || !c->IsContainer()) {
    KSReport::warning("MakeBuyWindow: the vendor 0x%08X has no layer-26 container; no buy window.\n", m->serial);
    return nullptr;
  }
  return new CShopGump(px, py, m);
}

// A null vendor matches all shop windows. The result is a copy of the list, so callers can change
// windows without disturbing the walk, but its pointers do not outlive a delete.
std::vector<CShopGump*> ShopWindowsOf(const CMobile* vendor) {
  std::vector<CShopGump*> out;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (IsShopWindow(g) && (!vendor || g->object == vendor)) out.push_back(static_cast<CShopGump*>(g));
  return out;
}

void CloseShop(uint32_t vendorSerial, uint8_t flag) {
  CDynamicObj* o = GetObjectBySerial(vendorSerial);
  if (!o || !o->IsMobile()) return;
  auto* vendor = static_cast<CMobile*>(o);
  if (flag == 0) {
    // The list is gathered again after each delete, so a window that went along with another is
    // not deleted twice.
    for (;;) {
      std::vector<CShopGump*> open = ShopWindowsOf(vendor);
      if (open.empty()) return;
      delete open.front();
    }
  }
  // Flag 1 keeps the windows open for another purchase: updates are let in again, the bill is
  // emptied and the full amounts are shown. Other values do nothing.
  if (flag != 1) return;
  for (CShopGump* shop : ShopWindowsOf(vendor)) {
    shop->waiting = 0;
    shop->ClearBill();
    shop->RedrawList();
  }
}

void ShopGoldArrived(uint32_t amount) {
  for (CShopGump* shop : ShopWindowsOf(nullptr)) shop->SetGold(amount);
}

void ShopListChanged(CContainerObj* container, uint32_t serial) {
  if (!container) return;
  // The vendor is whoever holds the container; for a container inside another one the holder is no
  // mobile, and nothing is done.
  CObj* holder = container->container;
  if (!holder || !IsLiveObject(holder) || !holder->IsMobile()) return;
  for (CShopGump* shop : ShopWindowsOf(static_cast<CMobile*>(holder))) {
    // Sell lists do not come from containers, and a bill already sent must not change while
    // waiting is set.
    if (shop->sell || shop->waiting) continue;
    // The bill is corrected first, because the list subtracts the billed amounts when it draws.
    shop->RemoveVanishedItem(serial);
    shop->RedrawBuyList();
  }
}

// The button passes a plain CGump, so its kind is checked before the cast.
void OnShopScrollUp(CGump* owner) {
  if (IsShopWindow(owner)) static_cast<CShopGump*>(owner)->ScrollUp();
}

void OnShopScrollDown(CGump* owner) {
  if (IsShopWindow(owner)) static_cast<CShopGump*>(owner)->ScrollDown();
}

// Adds the selected row to the bill, by a step taken from a counter that grows by one per call up
// to kRepeatCounterLimit. Nothing happens while the bill is being signed, so it cannot change
// during that time.
void OnShopAddRepeat(CShopGump* shop) {
  if (!shop || (shop->billGump && shop->billGump->signing)) return;
  shop->repeatCounter = std::min(shop->repeatCounter + 1, kRepeatCounterLimit);
  const int step = RepeatStep(shop->repeatCounter);
  if (shop->sell) {
    if (!shop->records.empty()) shop->AddToSellList(shop->selectedRecord, step);
  } else {
    shop->AddToBuyList(shop->selectedLayer, shop->selectedSerial, step);
  }
  // Repainted after the bill changed, so that the row shows the amount still left.
  shop->RedrawList();
}
