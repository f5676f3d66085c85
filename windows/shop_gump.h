#pragma once
// CShopGump: trading with a vendor. The buy window lists what the vendor offers (the items of its
// containers on layers 26 and 27, priced and named by the buy list), the sell window what the
// vendor will buy from the player (the records of the sell list). A double click on a row adds it
// to the bill (CBillGump) below and to the right; signing the bill sends the purchase (0x3B) or the
// sale (0x9F) and the windows wait for the server's answer. The two windows move and close together.
#include <cstdint>
#include <string>
#include <vector>

#include "gump/click_machine.h"
#include "gump/gump.h"
#include "windows/shop_rules.h"

class CBillGump;
class CContainerObj;
class CDynamicObj;
class CMobile;
class CThumbGump;

struct SellRecord {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  uint16_t hue = 0;
  uint16_t amount = 0;
  uint16_t price = 0;
  std::string name;
};

// One row of a shop list as drawn: a vendor's item (buy) or a sell record.
struct ShopListRow {
  CDynamicObj* item = nullptr;
  const SellRecord* record = nullptr;
  int index = 0;      // the record's index (sell)
  uint8_t layer = 0;  // 26 or 27 (buy)
};

class CShopGump : public CGump {
 public:
  // The list area (inclusive bounds, frame coordinates) and the bill's place beside the window.
  static constexpr ScreenRect kListArea{30, 58, 228, 236};
  static constexpr int kBillDX = 170, kBillDY = 214;

  // A buy window: none is made for a vendor without its layer-26 container (see MakeBuyWindow).
  CShopGump(int x, int y, CMobile* vendor);
  // A sell window with its records.
  CShopGump(int x, int y, CMobile* vendor, std::vector<SellRecord> records);
  ~CShopGump() override;

  CMobile* Vendor() const;
  // The vendor's shop container on layer 26 or 27, or null.
  CContainerObj* ShopContainer(int layer) const;
  // The rows from the first shown one on, in list order.
  std::vector<ShopListRow> ShownRows() const;
  // Every row of the list (buy: both containers; sell: the records).
  int RowCount() const;

  void RedrawBuyList();
  void RedrawSellList();
  void RedrawList() { sell ? RedrawSellList() : RedrawBuyList(); }
  void AddToBuyList(int layer, uint32_t serial, int delta);
  void AddToSellList(int index, int delta);
  // An item of the vendor's containers changed or left: its bill row follows.
  void RemoveVanishedItem(uint32_t serial);
  // The bill was signed: the purchase or the sale goes out, and the window waits.
  void Accept();
  // Every bill row goes (the bill's clear button, the server's 0x3B flag 1).
  void ClearBill();
  void ScrollDown();
  void ScrollUp();
  void SetGold(uint32_t amount);
  // The price and name of a buy row's item, or of a sell record.
  uint32_t RowPrice(const BillRow& row) const;
  const SellRecord* Record(int index) const;
  // The item of a buy bill row, looked up again in its container (null when it left).
  CDynamicObj* BillItem(const BillRow& row) const;

  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  void HandleScroll(int position, int range, CGump* thumb) override;
  int IsShopGump() const override { return 1; }
  int IsDropTarget() const override { return 1; }
  int IsTransparent() const override { return 1; }
  int IsDisposable() const override { return 1; }

  int32_t sell = 0;
  int32_t waiting = 0;
  int32_t rowPressed = 0;
  // First shown row and selected row: buy by item serial and layer, sell by record index.
  uint32_t firstSerial = 0;
  uint8_t firstLayer = 26;
  int32_t firstRecord = 0;
  uint32_t selectedSerial = 0;
  uint8_t selectedLayer = 26;
  int32_t selectedRecord = 0;
  std::vector<SellRecord> records;
  BillList bill;
  uint32_t gold = 0;
  CThumbGump* thumb = nullptr;
  CBillGump* billGump = nullptr;
  int32_t held = 0;
  ClickMachine clicks;

 private:
  void Build(int artId);
  void LinkToVendor(CMobile* vendor);
  void ResetFirstRow();
  void DrawRows(int artId);
  void AfterBillChange();
  void PlaceThumb();
  // The row under a list point, or false.
  bool RowAt(int x, int y, ShopListRow& out) const;
  int FirstRowPosition() const;
};

// Draws art n at (x, y), art n + 1 repeated after it and art n + 2 at the right end of the clip
// (inclusive bounds), all clipped with colour 0 see-through.
void DrawThreePieceBarClipped(int x, int y, int firstArt, FrameBitmap* bitmap, const ScreenRect& inclusiveClip);

// OpenGump's buy window for a vendor (gump id 48), or null when the vendor has no layer-26 container.
CGump* MakeBuyWindow(CObj* vendor, int x, int y);
// Every shop window of a vendor (top level).
std::vector<CShopGump*> ShopWindowsOf(const CMobile* vendor);
// The server's answers: 0x3B (flag 0 closes, flag 1 lets the player go on), the player's gold, a
// change in a vendor's list container.
void CloseShop(uint32_t vendor, uint8_t flag);
void ShopGoldArrived(uint32_t gold);
void ShopListChanged(CContainerObj* shopContainer, uint32_t serial);

// The buttons' callbacks.
void OnShopScrollUp(CGump* owner);
void OnShopScrollDown(CGump* owner);
void OnShopAddRepeat(CShopGump* shop);
