// Buying and selling: the bill's caps and steps, the exact purchase and sale packets, the buy list's
// prices in the containers' order, items that leave, the server's answers, the reply's size limit
// and the gold.
#include <gtest/gtest.h>

#include "gump/gump_manager.h"
#include "handlers/item_window_handlers.h"
#include "tests/windows/item_window_fixture.h"
#include "windows/bill_gump.h"
#include "windows/shop_gump.h"
#include "windows/shop_rules.h"
#include "world/container_obj.h"
#include "world/object_manager.h"

namespace itemtest {
namespace {

// Feeds the shop windows server packets, mouse input and direct calls, then checks the bill's rows
// and the exact bytes sent. The fixture equips a vendor with two containers, on layers 26 and 27;
// tests fill them with items before opening the buy window, while a sale starts from a packet or
// from records. Amounts added to the shop become bill rows, and signing the bill sends them and
// sets the shop's waiting flag, which the server's answer clears. Tests that compare packets empty
// the sent queue just before signing, or earlier packets would mix with the reply.
constexpr uint32_t kVendor = Mob(30);
constexpr uint32_t kStock = Item(0x900), kResale = Item(0x901);
constexpr uint16_t kShopContainer = 11000;

// Multi-byte fields go high byte first: 0x1234 becomes 0x12, 0x34.
void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v >> 16));
  Put16(b, static_cast<uint16_t>(v));
}
// The length field counts the whole packet, so the id and the length's own two bytes add 3: 5
// bytes of fields give a length of 8.
Bytes Framed(uint8_t id, const Bytes& fields) {
  Bytes p;
  p.push_back(id);
  Put16(p, static_cast<uint16_t>(fields.size() + 3));
  for (uint8_t v : fields) p.push_back(v);
  return p;
}
// The entry count and each name length take one byte, so neither may pass 255. No terminator is
// added: a caller that cares about the name must supply the byte the handler drops.
Bytes BuyList(uint32_t container, const std::vector<std::pair<uint32_t, std::string>>& entries) {
  Bytes f;
  Put32(f, container);
  f.push_back(static_cast<uint8_t>(entries.size()));
  for (const auto& [price, name] : entries) {
    Put32(f, price);
    f.push_back(static_cast<uint8_t>(name.size()));
    f.insert(f.end(), name.begin(), name.end());
  }
  return Framed(0x74, f);
}

// The counters come in pairs, the two ends of each range tested: 1 to 9 step by 1, 10 to 19 by 2,
// 20 to 49 by 5, and from 50 by 10.
TEST(ShopRules, RepeatStepsRise) {
  const int want[] = {1, 1, 2, 2, 5, 5, 10, 10};
  const int counters[] = {1, 9, 10, 19, 20, 49, 50, 100};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(RepeatStep(counters[i]), want[i]) << counters[i];
}

// A name made of digits selects the wide text only if the number prints back as the same string,
// so the leading zero of "01025000" keeps it a plain name. The price 4,000,000,000 does not fit a
// signed 32-bit integer and must be printed unsigned.
TEST(ShopRules, RowTextForNamesNumbersAndNone) {
  const std::string plain = "a loaf of bread", number = "1025000", almost = "01025000";
  EXPECT_EQ(MakeShopRowText(&plain, 7, u"bread", true).narrow, "a loaf of bread at 7 gp");
  EXPECT_EQ(MakeShopRowText(nullptr, 4000000000u, u"", true).narrow, "(null) at 4000000000 gp");
  const ShopRowText en = MakeShopRowText(&number, 12, u"a fine hat", true);
  EXPECT_TRUE(en.wide);
  EXPECT_EQ(en.text, u"a fine hat at 12 gp");
  EXPECT_EQ(MakeShopRowText(&number, 12, u"ein Hut", false).text, u"ein Hut : 12");
  EXPECT_FALSE(MakeShopRowText(&almost, 12, u"", true).wide) << "a number printed otherwise is a plain name";
  EXPECT_TRUE(IsEnglishLanguage("ENU"));
  EXPECT_FALSE(IsEnglishLanguage("deu"));
}

class ShopTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    // The tests click at offsets inside these windows and near the bill's corner, so the art needs
    // these sizes for the presses to hit.
    for (int id : {2160, 2162}) PutGump(id, 260, 250, 0x0C63);
    for (int id : {2161, 2163}) PutGump(id, 260, 230, 0x1084);
    for (int id : {2088, 55, 56, 57, 58, 59}) PutGump(id, 12, 12, 0x7FFF);
    vendor = static_cast<CMobile*>(Move(kVendor, 400, 1001, 1000));
    for (auto [serial, layer] : {std::pair{kStock, 26}, std::pair{kResale, 27}}) {
      auto* c = new CContainerObj(serial, kShopContainer, 0, true);
      c->EquipOn(vendor, layer);
    }
  }
  // Items of the vendor's containers; their list order follows x.
  CDynamicObj* Stock(uint32_t serial, int x, uint16_t amount, uint32_t container = kStock) {
    return PutItem(serial, kBreadGraphic, container, x, 10, amount);
  }
  // Opens the window the way the server does, with the vendor's serial in the packet rather than a
  // container's. Returns null if no window came up, so a test can check for a refusal.
  CShopGump* OpenBuy() {
    HandleOpenContainer(Bytes{0x24, static_cast<uint8_t>(kVendor >> 24), static_cast<uint8_t>(kVendor >> 16),
                              static_cast<uint8_t>(kVendor >> 8), static_cast<uint8_t>(kVendor), 0x00, 48});
    std::vector<CShopGump*> open = ShopWindowsOf(vendor);
    return open.empty() ? nullptr : open.front();
  }
  // Signs and lets the signature run to its end.
  void Sign(CShopGump* shop) {
    shop->billGump->Sign();
    // The signature is animated, so the packet leaves some ticks after Sign(). The loop ends once
    // the shop waits, and the bound of 40 ticks (1,320 ms) stops a signature that never finishes
    // from hanging the test.
    for (int i = 0; i < 40 && !shop->waiting; ++i) h.Tick(33);
  }
  CMobile* vendor = nullptr;
};

TEST_F(ShopTest, NoBuyWindowWithoutTheStockContainer) {
  // The resale container on layer 27 is still worn, which shows that it alone does not open the
  // window.
  vendor->Equipment(26)->Release();
  EXPECT_EQ(OpenBuy(), nullptr);
}

// Layer 27 sells once with amount 1; layer 26 stops at the item's amount and at 999.
TEST_F(ShopTest, Caps) {
  Stock(Item(1), 10, 5);
  Stock(Item(2), 20, 2000);
  Stock(Item(3), 10, 1, kResale);
  CShopGump* shop = OpenBuy();
  ASSERT_NE(shop, nullptr);
  shop->AddToBuyList(27, Item(3), 1);
  shop->AddToBuyList(27, Item(3), 5);
  shop->AddToBuyList(26, Item(1), 3);
  // 3 + 4 would be 7, but the pile holds 5. The next call asks for 1,500 of 2,000, so there the
  // 999 cap is what cuts it.
  shop->AddToBuyList(26, Item(1), 4);
  shop->AddToBuyList(26, Item(2), 1500);
  ASSERT_EQ(shop->bill.rows.size(), 3u);
  EXPECT_EQ(shop->bill.rows[0].amount, 1);
  EXPECT_EQ(shop->bill.rows[1].amount, 5);
  EXPECT_EQ(shop->bill.rows[2].amount, 999);
  // A negative amount takes units off: 5 - 5 leaves 0, and the row is removed instead of staying
  // with nothing in it.
  shop->AddToBuyList(26, Item(1), -5);
  EXPECT_EQ(shop->bill.rows.size(), 2u) << "taken to 0 the row goes";
}

// Each double click on a row adds one step; steps grow as the clicks go on and start again when a
// scroll button is pressed.
TEST_F(ShopTest, StepRamp) {
  Stock(Item(1), 10, 2000);
  CShopGump* shop = OpenBuy();
  ASSERT_NE(shop, nullptr);
  const int rowX = shop->x + 100, rowY = shop->y + 80;
  int amounts[13] = {};
  for (int i = 0; i < 13; ++i) {
    DoubleClick(rowX, rowY);
    // Waits out the double-click time, so that the next round's first press does not pair with
    // this round's last one.
    h.Tick(h.doubleClick + 1);
    ASSERT_EQ(shop->bill.rows.size(), 1u);
    amounts[i] = shop->bill.rows[0].amount;
  }
  // The first nine double clicks add 1 each, giving 9. From the tenth the step is 2, so the tenth
  // gives 11 and the thirteenth 9 + 4 * 2 = 17.
  EXPECT_EQ(amounts[8], 9);
  EXPECT_EQ(amounts[9], 11);
  EXPECT_EQ(amounts[12], 17);
  CGump* up = nullptr;
  // The scroll button has no name to look up, so it is found among the shop's children by its y.
  for (CGump* c = shop->firstChild; c; c = c->next)
    if (c->IsButtonGump() && c->y == 48) up = c;
  ASSERT_NE(up, nullptr);
  h.Press(shop->x + up->x + 2, shop->y + up->y + 2);
  h.Release(shop->x + up->x + 2, shop->y + up->y + 2);
  DoubleClick(rowX, rowY);
  // The button press put the counter back to its start, so this adds 1 to 17; without the reset
  // the step would still be 2 and give 19.
  EXPECT_EQ(shop->bill.rows[0].amount, 18);
}

TEST_F(ShopTest, ThePurchaseBytes) {
  Stock(Item(1), 10, 5);
  Stock(Item(2), 10, 1, kResale);
  CShopGump* shop = OpenBuy();
  // Only the stock container gets a price. The resale item stays at 0, so the total below is 3 *
  // 12 + 1 * 0 = 36.
  HandleBuyList(BuyList(kStock, {{12, "bread"}}));
  shop->AddToBuyList(26, Item(1), 3);
  shop->AddToBuyList(27, Item(2), 1);
  EXPECT_EQ(shop->billGump->ComputeTotal(), 36u);
  TakeSent();
  Sign(shop);
  Bytes f;
  Put32(f, kVendor);
  f.push_back(2);
  // Rows follow the order in which they were added, 7 bytes each: layer, serial, amount.
  for (auto [layer, serial, amount] : {std::tuple{26, Item(1), 3}, std::tuple{27, Item(2), 1}}) {
    f.push_back(static_cast<uint8_t>(layer));
    Put32(f, serial);
    Put16(f, static_cast<uint16_t>(amount));
  }
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Framed(0x3B, f)});
  EXPECT_EQ(shop->waiting, 1);
}

TEST_F(ShopTest, TheSaleBytes) {
  Bytes f;
  Put32(f, kVendor);
  Put16(f, 2);
  for (uint32_t serial : {Item(0x50), Item(0x51)}) {
    Put32(f, serial);
    Put16(f, kBreadGraphic);
    Put16(f, 0);
    Put16(f, 10);  // amount
    Put16(f, 3);   // price
    // The name's length, which must match the five letters that follow.
    Put16(f, 5);
    f.insert(f.end(), {'b', 'r', 'e', 'a', 'd'});
  }
  HandleSellList(Framed(0x9E, f));
  std::vector<CShopGump*> open = ShopWindowsOf(vendor);
  ASSERT_EQ(open.size(), 1u);
  CShopGump* shop = open.front();
  EXPECT_EQ(shop->sell, 1);
  // A sale row is chosen by its place in the received list, not by serial. Adding place 1 first
  // puts Item(0x51) first in the reply, and the 20 asked of place 0 is cut to the 10 on offer: (4
  // + 10) * 3 = 42.
  shop->AddToSellList(1, 4);
  shop->AddToSellList(0, 20);
  EXPECT_EQ(shop->billGump->ComputeTotal(), 42u);
  TakeSent();
  Sign(shop);
  Bytes want;
  Put32(want, kVendor);
  Put16(want, 2);
  for (auto [serial, amount] : {std::pair{Item(0x51), 4}, std::pair{Item(0x50), 10}}) {
    Put32(want, serial);
    Put16(want, static_cast<uint16_t>(amount));
  }
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Framed(0x9F, want)});

  // The window replaced here has already been signed and sent.
  HandleSellList(Framed(0x9E, f));
  EXPECT_EQ(ShopWindowsOf(vendor).size(), 1u) << "a new list replaces the vendor's window";
  // Nothing left to sell: an empty list replaces it too.
  Bytes none;
  Put32(none, kVendor);
  Put16(none, 0);
  HandleSellList(Framed(0x9E, none));
  open = ShopWindowsOf(vendor);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open.front()->sell, 1);
  EXPECT_EQ(open.front()->RowCount(), 0);
}

// The prices go to the items in the container's list order; fewer entries leave the rest unpriced,
// and a name loses its last byte (its terminator).
TEST_F(ShopTest, BuyListOrder) {
  // Created out of order on purpose: by x the list runs b (10), c (20), a (30), so "first!"
  // belongs to b and not to the item made first.
  CDynamicObj* a = Stock(Item(1), 30, 1);
  CDynamicObj* b = Stock(Item(2), 10, 1);
  CDynamicObj* c = Stock(Item(3), 20, 1);
  HandleBuyList(BuyList(kStock, {{5, "first!"}, {6, "second!"}}));
  EXPECT_EQ(b->shopPrice, 5);
  EXPECT_EQ(b->shopName, "first");
  EXPECT_EQ(c->shopPrice, 6);
  EXPECT_EQ(a->shopPrice, 0);
  EXPECT_TRUE(a->shopName.empty());
  // Four entries for three items: a takes the third price and the fourth entry has no item to go
  // to.
  HandleBuyList(BuyList(kStock, {{1, "x."}, {2, "y."}, {3, "z."}, {4, "w."}}));
  EXPECT_EQ(a->shopPrice, 3);
  // An empty name has no last byte to drop, and its price must still arrive.
  HandleBuyList(BuyList(kStock, {{9, ""}}));
  EXPECT_EQ(b->shopPrice, 9);
  EXPECT_EQ(c->shopPrice, 0) << "every price is reset first";
}

// An item that left takes its row with it; an item whose pile shrank cuts its row.
TEST_F(ShopTest, VanishedAndShrunkItems) {
  CDynamicObj* a = Stock(Item(1), 10, 5);
  Stock(Item(2), 20, 5);
  CShopGump* shop = OpenBuy();
  shop->AddToBuyList(26, Item(1), 4);
  shop->AddToBuyList(26, Item(2), 2);
  // Writing the amount directly tells no window, so the change is announced by hand on the next
  // line. Release() further down needs no such call to remove its row.
  a->amount = 2;
  ShopListChanged(static_cast<CContainerObj*>(vendor->Equipment(26)), Item(1));
  EXPECT_EQ(shop->bill.rows[0].amount, 2);
  GetObjectBySerial(Item(2))->Release();
  ASSERT_EQ(shop->bill.rows.size(), 1u);
  EXPECT_EQ(shop->bill.rows[0].serial, Item(1));
  shop->waiting = 1;
  a->Release();
  EXPECT_EQ(shop->bill.rows.size(), 1u) << "while waiting the bill stays as sent";
}

TEST_F(ShopTest, TheServersAnswers) {
  Stock(Item(1), 10, 5);
  CShopGump* shop = OpenBuy();
  shop->AddToBuyList(26, Item(1), 2);
  Sign(shop);
  ASSERT_EQ(shop->waiting, 1);
  // The vendor's serial in four bytes, then the flag. Flag 1 ends the wait and keeps the window
  // open; 7 leaves it open too, and 0 closes it.
  HandleCloseShop(Framed(0x3B, Bytes{0, 0, 0, 30, 1}));
  EXPECT_EQ(shop->waiting, 0);
  EXPECT_TRUE(shop->bill.rows.empty()) << "flag 1 empties the bill";
  HandleCloseShop(Framed(0x3B, Bytes{0, 0, 0, 30, 7}));
  EXPECT_EQ(ShopWindowsOf(vendor).size(), 1u);
  HandleCloseShop(Framed(0x3B, Bytes{0, 0, 0, 30, 0}));
  EXPECT_TRUE(ShopWindowsOf(vendor).empty());
  // The bill is a gump in the manager's own list, so it has to be looked for there to show that it
  // closed with its shop.
  for (CGump* g = CGumpManager::Head(); g; g = g->next) EXPECT_FALSE(g->IsBillGump());
}

// A bill row that would push the reply past 2,012 bytes is refused.
TEST_F(ShopTest, TheReplyLimit) {
  for (uint32_t i = 0; i < 290; ++i) Stock(Item(0x1000 + i), static_cast<int>(i), 1);
  CShopGump* shop = OpenBuy();
  // Needs more items than the limit allows. A reply is 8 bytes plus 7 a row, so 2,012 bytes hold
  // at most 286 rows (2,010 bytes), and 290 attempts go past that.
  for (uint32_t i = 0; i < 290; ++i) shop->AddToBuyList(26, Item(0x1000 + i), 1);
  EXPECT_EQ(shop->bill.rows.size(), kMaxBuyRows);
  TakeSent();
  Sign(shop);
  const std::vector<Bytes> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_LE(sent[0].size(), kShopReplyBytes);
  EXPECT_EQ(sent[0].size(), 8 + 7 * kMaxBuyRows);

  std::vector<SellRecord> records(340);
  for (std::size_t i = 0; i < records.size(); ++i) records[i] = SellRecord{Item(0x2000 + static_cast<uint32_t>(i)), 200, 0, 1, 1, "x"};
  auto* sale = new CShopGump(100, 0, vendor, records);
  sale->AddGump(nullptr);
  // A sale has 9 bytes before its rows and 6 a row, so at most 333 fit (2,007 bytes), fewer than
  // the 340 tried.
  for (int i = 0; i < 340; ++i) sale->AddToSellList(i, 1);
  EXPECT_EQ(sale->bill.rows.size(), kMaxSellRows);
  Sign(sale);
  const std::vector<Bytes> sold = TakeSent();
  ASSERT_EQ(sold.size(), 1u);
  EXPECT_LE(sold[0].size(), kShopReplyBytes);
  // 0x9F, its length, the vendor, the row count, then a serial and an amount a row.
  EXPECT_EQ(sold[0].size(), 9 + 6 * kMaxSellRows);
  // The row count is two bytes, high byte first; a count above 255 is right only if both are
  // written.
  EXPECT_EQ((sold[0][7] << 8) | sold[0][8], static_cast<int>(kMaxSellRows));
}

TEST_F(ShopTest, GoldKeepsThirtyTwoBits) {
  CShopGump* shop = OpenBuy();
  // 70,000 is past 16 bits: a field cut to that width would read 4,464.
  ShopGoldArrived(70000);
  EXPECT_EQ(shop->gold, 70000u);
}

TEST_F(ShopTest, TheBillMovesTheShopAndARowPressDoesNot) {
  Stock(Item(1), 10, 5);
  CShopGump* shop = OpenBuy();
  CBillGump* bill = shop->billGump;
  const int sx = shop->x, sy = shop->y;
  // A point of the bill that the shop window does not cover.
  const int px = bill->x + bill->width - 20, py = bill->y + bill->height - 20;
  // The two windows overlap, so this makes sure that the press lands on the bill; on the shop it
  // would prove nothing about the bill.
  ASSERT_EQ(CGumpManager::GetGumpAt(px, py, nullptr, true), bill);
  // Puts the bill ahead of the shop first, so the check after the press can tell that the press
  // changed the order.
  bill->BringToFront(false);
  PressAndDrag(px, py, px + 20, py + 10);
  EXPECT_EQ(CGumpManager::Head(), shop) << "the bill's press brings the shop to the front, not the bill";
  h.Release(px + 20, py + 10);
  EXPECT_EQ(shop->x, sx + 20);
  EXPECT_EQ(shop->y, sy + 10);
  // The bill keeps its place relative to the shop, 170 pixels to the right, after the drag.
  EXPECT_EQ(bill->x, shop->x + 170);
  PressAndDrag(shop->x + 100, shop->y + 80, shop->x + 130, shop->y + 80);
  EXPECT_EQ(shop->x, sx + 20) << "a press on a row does not drag the window";
}

}  // namespace
}  // namespace itemtest
