// The secure trade from the server's packets: opening (and refusing an ignored partner), the accept
// boxes' round trip, both ways of cancelling, and the partner's removal.
#include <gtest/gtest.h>

#include "core/speech_filters.h"
#include "gump/thumb_gump.h"
#include "handlers/item_window_handlers.h"
#include "net/network.h"
#include "tests/windows/item_window_fixture.h"
#include "windows/container_gump.h"
#include "windows/trade_gump.h"
#include "world/container_obj.h"
#include "world/object_manager.h"

namespace itemtest {
namespace {

constexpr uint32_t kPartner = Mob(20);
constexpr uint32_t kOwnBox = Item(0x800), kTheirBox = Item(0x801);

Bytes Trade(uint8_t action, uint32_t a, uint32_t b, uint32_t c, const char* name = nullptr) {
  Bytes p{0x6F, 0, 0, action};
  for (uint32_t v : {a, b, c})
    for (int s = 24; s >= 0; s -= 8) p.push_back(static_cast<uint8_t>(v >> s));
  p.push_back(name ? 1 : 0);
  if (name) {
    std::string n(name);
    n.resize(30, '\0');
    p.insert(p.end(), n.begin(), n.end());
  }
  p[2] = static_cast<uint8_t>(p.size());
  return p;
}

// The client's 0x6F: the same layout, the third value and the name flag 0.
Bytes ClientTrade(uint8_t action, uint32_t a, uint32_t b) { return Trade(action, a, b, 0); }

class TradeWindowTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    PutGump(2150, 400, 300, 0x1234);
    PutGump(82, 110, 62, 0x2345);
    PutGump(2151, 14, 14, 0x0011);
    PutGump(2153, 14, 14, 0x0022);
    partner = Move(kPartner, 400, 1001, 1000);
    PutItem(kOwnBox, kBagGraphic, kPlayer, 0, 0);
    PutItem(kTheirBox, kBagGraphic, kPartner, 0, 0);
    NetEnsureGameSocket();
  }
  CTradeGump* Open() {
    HandleSecureTrade(Trade(0, kPartner, kOwnBox, kTheirBox, "Mirela"));
    CTradeGump* t = TradeWindowOfContainer(kOwnBox);
    TakeSent();
    return t;
  }
  CDynamicObj* partner = nullptr;
};

TEST_F(TradeWindowTest, OpensWithBothPanesAndTheNames) {
  CTradeGump* t = Open();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->partnerName, "Mirela");
  ASSERT_NE(t->ownPane, nullptr);
  ASSERT_NE(t->partnerPane, nullptr);
  EXPECT_EQ(t->ownPane->x, 46);
  EXPECT_EQ(t->partnerPane->x, 192);
  EXPECT_EQ(TradeWindowOfContainer(kTheirBox), t);
  EXPECT_EQ(static_cast<CMobile*>(partner)->tradeGump, t);
}

// A server naming a mobile as a trade box: the trade releases its boxes when it closes, so taking
// the player or the partner as one would delete them. That pane stays empty and both live on.
TEST_F(TradeWindowTest, AMobileNamedAsATradeBoxIsNotTakenAndOutlivesTheTrade) {
  HandleSecureTrade(Trade(0, kPartner, kPlayer, kPartner, "Mirela"));
  auto* t = static_cast<CTradeGump*>(static_cast<CMobile*>(partner)->tradeGump);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->ownPane, nullptr);
  EXPECT_EQ(t->partnerPane, nullptr);
  CGumpManager::CloseAllGumps();
  EXPECT_EQ(GetObjectBySerial(kPlayer), ThePlayer());
  EXPECT_EQ(GetObjectBySerial(kPartner), partner);
}

// The own box asks; it shows only what the server's update says.
TEST_F(TradeWindowTest, AcceptRoundTrip) {
  CTradeGump* t = Open();
  int bx = 0, by = 0;
  t->ownBox->GumpToScreenCoords(bx, by);
  h.Move(bx + 2, by + 2);
  h.Press(bx + 2, by + 2);
  h.Release(bx + 2, by + 2);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{ClientTrade(2, kOwnBox, 1)});
  EXPECT_EQ(t->ownBox->state, 0);
  h.Press(bx + 2, by + 2);
  h.Release(bx + 2, by + 2);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{ClientTrade(2, kOwnBox, 1)}) << "again 1 before the update";

  HandleSecureTrade(Trade(2, kOwnBox, 0, 1));
  EXPECT_EQ(t->ownBox->state, 0);
  EXPECT_EQ(t->partnerBox->state, 1);
  HandleSecureTrade(Trade(2, kOwnBox, 1, 1));
  EXPECT_EQ(t->ownBox->state, 1);
  h.Press(bx + 2, by + 2);
  h.Release(bx + 2, by + 2);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{ClientTrade(2, kOwnBox, 0)}) << "ticked: the click withdraws";
  EXPECT_EQ(t->ownBox->state, 1);

  HandleSecureTrade(Trade(1, kOwnBox, 0, 0));
  EXPECT_EQ(TradeWindowOfContainer(kOwnBox), nullptr);
  EXPECT_EQ(GetObjectBySerial(kOwnBox), nullptr) << "the trade containers go with the window";
  EXPECT_EQ(GetObjectBySerial(kTheirBox), nullptr);
  EXPECT_TRUE(TakeSent().empty()) << "the server's close is not answered";
  ExpectWorldConsistent("after the trade");
}

// A right click on the window or a pane cancels and waits for the server's close; without an own
// pane it closes at once, sending nothing.
TEST_F(TradeWindowTest, BothCancels) {
  CTradeGump* t = Open();
  int px = 0, py = 0;
  t->partnerPane->GumpToScreenCoords(px, py);
  h.RPress(px + 5, py + 5);
  h.RRelease(px + 5, py + 5);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{ClientTrade(1, kOwnBox, 0)});
  EXPECT_EQ(TradeWindowOfContainer(kOwnBox), t);
  HandleSecureTrade(Trade(1, kTheirBox, 0, 0));
  EXPECT_EQ(TradeWindowOfContainer(kOwnBox), nullptr);

  HandleSecureTrade(Trade(0, kPartner, Item(0x999), kTheirBox + 5, nullptr));
  CGump* lone = nullptr;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsTradeGump()) lone = g;
  ASSERT_NE(lone, nullptr);
  EXPECT_EQ(static_cast<CTradeGump*>(lone)->ownPane, nullptr);
  h.RPress(lone->x + 5, lone->y + 5);
  h.RRelease(lone->x + 5, lone->y + 5);
  EXPECT_TRUE(TakeSent().empty());
  for (CGump* g = CGumpManager::Head(); g; g = g->next) EXPECT_FALSE(g->IsTradeGump());
}

TEST_F(TradeWindowTest, AnIgnoredPartnerGetsACancelAndNoWindow) {
  IgnoreEntry e;
  e.serial = kPartner;
  ASSERT_TRUE(AddIgnoreEntry(e));
  HandleSecureTrade(Trade(0, kPartner, kOwnBox, kTheirBox, "Mirela"));
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{ClientTrade(1, kOwnBox, 0)});
  EXPECT_EQ(TradeWindowOfContainer(kOwnBox), nullptr);
  speech_filters::ResetForTests();
}

TEST_F(TradeWindowTest, ThePartnerRemovedCancelsAndCloses) {
  Open();
  partner->Release();
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{ClientTrade(1, kOwnBox, 0)});
  for (CGump* g = CGumpManager::Head(); g; g = g->next) EXPECT_FALSE(g->IsTradeGump());
  ExpectWorldConsistent("after the partner went");
}

// The partner's pane takes nothing and gives nothing; the own pane takes drops.
TEST_F(TradeWindowTest, OnlyTheOwnPaneTakesAndGives) {
  CTradeGump* t = Open();
  PutItem(Item(0x810), kBookGraphic, kTheirBox, 20, 20);
  int px = 0, py = 0;
  t->partnerPane->GumpToScreenCoords(px, py);
  PressAndDrag(px + 25, py + 25, px + 40, py + 25);
  EXPECT_TRUE(TakeSent().empty());
  h.Release(px + 40, py + 25);

  PutItem(Item(0x811), kBookGraphic, kBackpack, 60, 80);
  h.Move(0, 0);
  CObjectManager::GetObject(GetObjectBySerial(Item(0x811)), 0);
  TakeSent();
  px = py = 0;
  t->ownPane->GumpToScreenCoords(px, py);
  h.Move(px + 30, py + 30);
  h.Tick(10);
  h.Release(px + 30, py + 30);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{DropBytes(Item(0x811), 25, 25, 0, kOwnBox)});
}

}  // namespace
}  // namespace itemtest
