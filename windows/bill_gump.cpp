/*
 * Paints a shop's bill for buying or selling and turns clicks on it into changes of the shop's
 * list. The rows and the scroll position live in shop->bill; this window reads them, and the row
 * buttons send their steps to the shop, which is then told to redraw. The sign button starts a
 * signature that Update extends step by step, and when it is complete the shop's Accept runs.
 * While signing is set, row steps and the scroll buttons do nothing. The bill and its shop window
 * move together, and destroying the bill destroys the shop window too.
 */
#include "windows/bill_gump.h"

#include <algorithm>

#include "core/app.h"
#include "core/cliloc.h"
#include "core/language_manager.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "render/gump_art.h"
#include "windows/shop_gump.h"
#include "world/dynamic_obj.h"

namespace {

constexpr int kBuyBillArt = 2161;
constexpr int kSellBillArt = 2163;
constexpr int kThumbArt = 2088;
constexpr int kMoreArt = 55, kLessArt = 56;
constexpr int kFont = 9;
constexpr int kRowHue = 543;
constexpr int kTotalsHue = 902;
constexpr int kSignatureFont = 5;
constexpr int kRowHeight = 28;
constexpr ScreenRect kClip{34, 68, 227, 155};  // exclusive form of (34, 68, 226, 154)

// The live check has to come before the virtual call, which would read freed memory if the window
// were already gone.
bool IsBill(CGump* g) { return g && IsLiveObject(g) && g->IsBillGump(); }

std::string SignatureName() {
  // name is a reference, so the fallback is written back to the application and stays there for
  // later readers.
  std::string& name = CApp::Instance().name;
  if (name.empty()) name = "NoName";
  return name;
}

}  // namespace

CBillGump::CBillGump(int x_, int y_, CShopGump* shop_, bool sell_)
    : CGump(x_, y_, nullptr, nullptr, 1, 1, 1), sell(sell_ ? 1 : 0), shop(shop_) {
  debugName = "bill gump";
  if (shop) object = shop->object;
  artId = sell ? kSellBillArt : kBuyBillArt;
  gumpsvc::Get().gumpSize(artId, width, height);
  width = stride = std::max(width, 1);
  height = std::max(height, 1);
  thumb = new CThumbGump(236, 66, true, 154, this, kThumbArt);
  thumb->AddGump(this);
  thumb->SetPosition(0, 1);
  auto add = [this](CButtonGump* b) { b->AddGump(this); };
  add(new CButtonGump(CButtonGump::Rect{232, 50, 251, 62}, this, CButtonGump::kAutoRepeat, 0, &OnBillScrollUp));
  add(new CButtonGump(CButtonGump::Rect{232, 156, 251, 171}, this, CButtonGump::kAutoRepeat, 0, &OnBillScrollDown));
  add(new CButtonGump(CButtonGump::Rect{34, 196, 54, 218}, this, CButtonGump::kPush, 0, &OnBillSign));
  add(new CButtonGump(CButtonGump::Rect{207, 200, 223, 215}, this, CButtonGump::kPush, 0, &OnBillClear));
  // RedrawList prints total without working it out, so the sum has to be ready first.
  ComputeTotal();
  RedrawList();
}

CBillGump::~CBillGump() {
  if (shop && IsLiveObject(shop)) {
    CShopGump* s = shop;
    // Both links are cut before the delete, so nothing that runs while the shop is destroyed can
    // reach this half-destroyed bill through them.
    shop = nullptr;
    s->billGump = nullptr;
    delete s;
  }
}

// The amount is widened before the multiplication: 60000 pieces at 100000 each make 6000000000,
// more than 32 bits can hold. Without a shop the total is 0.
uint64_t CBillGump::ComputeTotal() {
  total = 0;
  if (shop)
    for (const BillRow& r : shop->bill.rows) total += static_cast<uint64_t>(r.amount) * shop->RowPrice(r);
  return total;
}

void CBillGump::RedrawList() {
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  if (!b) return;
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget target = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, width, height};
  s.drawGump(&SpanCopyTransparent, artId, all, 0, 0, target);
  int32_t w = 0, h = 0, baseline = 0;
  s.calcInfo(kFont, "Aq", &w, &h, &baseline);
  const char* code = LanguageManager::getUserLanguageCodeString();
  const bool english = IsEnglishLanguage(code ? code : "");
  int y = kClip.top;
  if (shop) {
    // The names end 40 pixels before the right edge of the list, at 187, which leaves room for the
    // row buttons.
    const ScreenRect nameClip{kClip.left, kClip.top, kClip.right - 40, kClip.bottom};
    // A row is drawn as long as its top is inside the clip, even if the rest is cut off. Rows 28
    // high start at 68, 96, 124 and 152, so the fourth shows just its upper edge.
    for (std::size_t i = shop->bill.firstShown; i < shop->bill.rows.size() && y <= kClip.bottom - 1; ++i) {
      const BillRow& row = shop->bill.rows[i];
      s.drawString(34, y + baseline + 4, kFont, kRowHue, std::to_string(row.amount).c_str(), target, kClip);
      std::string name;
      // Selling looks the name up in the shop's record, buying in the item itself. If neither is
      // found, name stays empty and the row is still drawn with its amount and price.
      if (sell) {
        if (const SellRecord* r = shop->Record(row.record)) name = r->name;
      } else if (const CDynamicObj* item = shop->BillItem(row)) {
        name = item->shopName;
      }
      const uint32_t price = shop->RowPrice(row);
      const int32_t number = name.empty() ? 0 : ShopNameNumber(name);
      const ShopRowText text = MakeShopRowText(name.empty() ? nullptr : &name, price,
                                               number ? GetClilocString(number) : std::u16string(), english);
      if (text.wide) {
        const int drawn = s.unicodeDrawWrap(text.text.c_str(), 100, 54, y + baseline, gumpsvc::HueColour(543, 16),
                                            target, nameClip);
        // Wrapped text can be taller than a normal row: if 40 pixels were drawn, the next row
        // starts 40 lower instead of 28.
        y += std::max(kRowHeight, drawn);
      } else {
        s.drawStringEllips(54, y + baseline, kFont, kRowHue, name.empty() ? "(null)" : name.c_str(), target, nameClip);
        s.drawString(54, y + baseline + 13, kFont, kRowHue, ("at " + std::to_string(price) + " gp").c_str(), target,
                     nameClip);
        y += kRowHeight;
      }
    }
  }
  // Buying shows the total and the gold at hand; selling shows the total alone, in the right-hand
  // place.
  if (!sell) {
    s.drawString(70, baseline + 171, kFont, kTotalsHue, std::to_string(total).c_str(), target, all);
    s.drawString(188, baseline + 171, kFont, kTotalsHue, std::to_string(shop ? shop->gold : 0).c_str(), target, all);
  } else {
    s.drawString(188, baseline + 172, kFont, kTotalsHue, std::to_string(total).c_str(), target, all);
  }
  // The signature written so far stays on the bill.
  DrawSignature();
  PlaceRowButtons();
}

void CBillGump::PlaceRowButtons() {
  // The buttons are kept in rowButtons and reused, so one that is held down survives a redraw
  // while its slot is still needed.
  const int top = kListArea.top, bottom = kListArea.bottom, right = kListArea.right;
  std::size_t pairs = 0;
  if (shop) {
    for (std::size_t i = shop->bill.firstShown; i < shop->bill.rows.size(); ++i, ++pairs) {
      const int y = top + 10 + kRowHeight * static_cast<int>(pairs);
      if (y > bottom - 2) break;
      // The last pair is shortened to fit: with 7 pixels left above the bottom the height is 5. It
      // is never more than 17 or less than 1.
      const int h = std::max(std::min(bottom - y - 2, 17), 1);
      for (int which = 0; which < 2; ++which) {
        // Two slots per row: the third visible row has pairs 2 and uses slots 4 and 5.
        const std::size_t slot = pairs * 2 + static_cast<std::size_t>(which);
        if (slot >= rowButtons.size()) {
          const int art = which == 0 ? kMoreArt : kLessArt;
          auto* b = new CButtonGump(0, 0, this, CButtonGump::kAutoRepeat, 0, which == 0 ? &OnBillMore : &OnBillLess,
                                    art, art);
          b->reportFlag = 1;
          b->pixelHitTest = 0;
          b->AddGump(this);
          rowButtons.push_back(b);
        }
        CButtonGump* b = rowButtons[slot];
        b->x = which == 0 ? right - 42 : right - 22;
        b->y = y;
        b->height = h;
        // The button carries the row's serial, not its position, because positions shift when the
        // list scrolls or a row goes. StepRow looks for this serial.
        b->buttonId = static_cast<int32_t>(shop->bill.rows[i].serial);
      }
    }
  }
  // pairs now counts the rows that got buttons, so the surplus is taken off the end; with no rows
  // or no shop that empties the list.
  while (rowButtons.size() > pairs * 2) {
    CButtonGump* b = rowButtons.back();
    rowButtons.pop_back();
    if (IsLiveObject(b)) delete b;
  }
}

void CBillGump::StepRow(int direction) {
  if (signing || !shop) return;
  // The counter rises with each call up to its limit, and RepeatStep turns it into the size of the
  // step; direction gives the sign.
  repeatCounter = std::min(repeatCounter + 1, kRepeatCounterLimit);
  const int step = RepeatStep(repeatCounter) * direction;
  const uint32_t serial = static_cast<uint32_t>(pressedButtonId);
  const std::size_t rowsBefore = shop->bill.rows.size();
  for (const BillRow& row : shop->bill.rows) {
    if (row.serial != serial) continue;
    if (sell)
      shop->AddToSellList(row.record, step);
    else
      shop->AddToBuyList(row.layer, row.serial, step);
    // The shop call may add or remove rows and so invalidate the iteration, which is why the loop
    // must end here.
    break;
  }
  // A row that went takes the held button's repeat with it: the next row is not stepped on.
  if (shop->bill.rows.size() < rowsBefore) {
    for (CButtonGump* b : rowButtons) b->pressed = 0;
    MouseManager::SetCapture(nullptr);
  }
  shop->RedrawList();
}

void CBillGump::ScrollDown() {
  if (signing || !shop) return;
  // Adding 1 on the left avoids size() - 1, which would wrap to a huge unsigned value on an empty
  // bill.
  if (shop->bill.firstShown + 1 < shop->bill.rows.size()) ++shop->bill.firstShown;
  RedrawList();
  thumb->SetPosition(static_cast<int>(shop->bill.firstShown), std::max<int>(static_cast<int>(shop->bill.rows.size()), 1));
}

void CBillGump::ScrollUp() {
  if (signing || !shop) return;
  if (shop->bill.firstShown > 0) --shop->bill.firstShown;
  RedrawList();
  thumb->SetPosition(static_cast<int>(shop->bill.firstShown), std::max<int>(static_cast<int>(shop->bill.rows.size()), 1));
}

void CBillGump::HandleScroll(int position, int range, CGump*) {
  if (!shop || range <= 0) return;
  const int n = static_cast<int>(shop->bill.rows.size());
  if (n <= 0) return;
  // Position 50 of 100 with 6 rows gives row 3; position 100 would give 6 and is held to 5, the
  // last row.
  shop->bill.firstShown = static_cast<std::size_t>(
      std::min(static_cast<int>(static_cast<int64_t>(std::max(position, 0)) * n / range), n - 1));
  RedrawList();
}

void CBillGump::Sign() {
  // A second press during the signing is ignored, so it cannot start the signature over.
  if (signing) return;
  signing = 1;
  signatureWidth = 0;
}

void CBillGump::DrawSignature() {
  FrameBitmap* b = FrameAt(0);
  if (!b || signatureWidth <= 0) return;
  gumpsvc::Services& s = gumpsvc::Get();
  const std::string name = SignatureName();
  int32_t w = 0, h = 0, baseline = 0;
  s.calcInfo(kSignatureFont, name.c_str(), &w, &h, &baseline);
  const int full = std::min(w + 2, kSignatureWidthLimit);
  if (full <= 0 || h <= 0) return;
  // The whole name is drawn into a scratch image first. Copying just its leftmost columns to the
  // bill makes the signature grow from left to right.
  std::vector<uint16_t> scratch(static_cast<std::size_t>(full) * static_cast<std::size_t>(h), 0);
  s.drawString(0, baseline, kSignatureFont, kTotalsHue, name.c_str(), MakeImageTarget(scratch.data(), full, h),
               ScreenRect{0, 0, full, h});
  const int shown = std::min(signatureWidth, full);
  BlitBitmapClipped(&SpanCopyTransparent, scratch.data(), ScreenRect{kSignatureX, kSignatureY, kSignatureX + shown, b->height},
                    full, h, kSignatureX, kSignatureY, FrameBitmapTarget(b));
}

void CBillGump::Update() {
  if (!signing) return;
  int32_t w = 0, h = 0, baseline = 0;
  gumpsvc::Get().calcInfo(kSignatureFont, SignatureName().c_str(), &w, &h, &baseline);
  const int full = std::min(w + 2, kSignatureWidthLimit);
  const int before = signatureWidth;
  signatureWidth = std::min(signatureWidth + kSignatureStep, full);
  DrawSignature();
  // Testing the width from before this step delays the end by one update, so the finished
  // signature is painted before the bill is accepted. With full at 50, the call that goes from 48
  // to 50 does not accept; the next one does.
  if (before >= full) {
    signing = 0;
    // signing is cleared beforehand and no member is used afterwards, so Accept may close this
    // window.
    if (shop) shop->Accept();
  }
}

// A press on the bill brings its shop window to the front (the bill stays where it lies).
void CBillGump::HandleLButtonDown(int px, int py) {
  if (shop) shop->BringToFront(false);
  held = 1;
  pressX = px;
  pressY = py;
  clicks.Press(px, py);
}

void CBillGump::HandleLButtonUp(int, int) {
  held = 0;
  clicks.Release();
  MouseManager::ReleaseCaptureOf(this);
}

void CBillGump::HandleMouseDrag(int px, int py) {
  if (!held) return;
  if (clicks.State() != 0) clicks.Move(px, py);
  const int dx = px - pressX, dy = py - pressY;
  if (dx == 0 && dy == 0) return;
  // The bill moves first, as the shop's move is worked out from the bill's new position. It closes
  // whatever gap remains to the fixed offset, so small differences do not add up over a long drag.
  MoveGump(dx, dy, true, nullptr, true);
  if (shop && IsLiveObject(shop))
    shop->MoveGump(x - CShopGump::kBillDX - shop->x, y - CShopGump::kBillDY - shop->y, true, nullptr, false);
}

void CBillGump::HandleRButtonUp(int, int) { delete this; }

void OnBillScrollUp(CGump* owner) {
  if (IsBill(owner)) static_cast<CBillGump*>(owner)->ScrollUp();
}
void OnBillScrollDown(CGump* owner) {
  if (IsBill(owner)) static_cast<CBillGump*>(owner)->ScrollDown();
}
void OnBillSign(CGump* owner) {
  if (IsBill(owner)) static_cast<CBillGump*>(owner)->Sign();
}
void OnBillClear(CGump* owner) {
  if (!IsBill(owner)) return;
  auto* bill = static_cast<CBillGump*>(owner);
  if (!bill->shop) return;
  bill->shop->ClearBill();
  bill->shop->RedrawList();
  // The list has just been emptied, so the thumb goes back to the start of the smallest range.
  bill->thumb->SetPosition(0, 1);
}
void OnBillMore(CGump* owner) {
  if (IsBill(owner)) static_cast<CBillGump*>(owner)->StepRow(1);
}
void OnBillLess(CGump* owner) {
  if (IsBill(owner)) static_cast<CBillGump*>(owner)->StepRow(-1);
}
