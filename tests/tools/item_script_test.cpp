// The test shard's item play as a client sees it: what entering the world brings, and the answers
// to use, pick-up, drop, wear and look, to an item given to the trade partner, and to the vendor's
// menu, purchase and sale.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/shard_link.h"
#include "tools/testshard/lib/item_script.h"

namespace {

using testshard::Packet;
using testshard::ItemPacketWriter;
namespace items = testshard::items;

constexpr uint32_t kPlayer = 0x00000F00u;

// Reads four bytes, high byte first, with no bounds check; the caller must know that the packet
// reaches at + 3.
uint32_t U32(const Packet& p, std::size_t at) {
  return static_cast<uint32_t>(p[at]) << 24 | static_cast<uint32_t>(p[at + 1]) << 16 | static_cast<uint32_t>(p[at + 2]) << 8 |
         p[at + 3];
}
uint16_t U16(const Packet& p, std::size_t at) { return static_cast<uint16_t>(p[at] << 8 | p[at + 1]); }

// Each test starts with the player already in the world. SetUp moves the packets of that entry
// into entry_, so later calls return answers to the test's own requests.
class ItemScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script_.EnteredWorld(link_.Shard(), kPlayer, 1000, 1000, 0);
    entry_ = Answers();
  }
  // What the shard sent since the last call.
  std::vector<Packet> Answers() { return link_.Sent(); }
  // Taking the answers empties the link, so the result belongs to this request alone. Requests
  // whose answers don't matter go through here too, or their packets would turn up in the next
  // result.
  std::vector<Packet> Ask(const Packet& request) {
    EXPECT_TRUE(script_.Handle(link_.Shard(), request));
    return Answers();
  }
  static std::vector<uint8_t> Ids(const std::vector<Packet>& ps) { return shardtest::Ids(ps); }
  // Relies on the backpack that entering the world puts on the player; the result of Worn is not
  // checked for null.
  uint32_t Pack() { return script_.World().Worn(kPlayer, items::kBackpackLayer)->serial; }
  // Gives the first item with this graphic, or null when there is none. After a pile is split two
  // items share a graphic, so tests keep the serial they found beforehand.
  testshard::ShardItem* InPack(uint16_t graphic) {
    for (testshard::ShardItem* i : script_.World().In(Pack()))
      if (i->graphic == graphic) return i;
    return nullptr;
  }

  shardtest::ShardLink link_;
  testshard::ItemScript script_;
  std::vector<Packet> entry_;
};

TEST_F(ItemScriptTest, EnteringBringsThePackThePartnerTheVendorAndTheArrow) {
  // The order is part of the check: the pack is worn first, both figures come before the vendor's
  // stock, and the arrow is last. Byte 8 of a 0x2E is the layer.
  EXPECT_EQ(Ids(entry_), (std::vector<uint8_t>{0x2E, 0x2E, 0x78, 0x78, 0x2E, 0x3C, 0x2E, 0x3C, 0xBA}));
  EXPECT_EQ(entry_[0][8], items::kBackpackLayer);
  EXPECT_EQ(U32(entry_[3], 3), items::kVendor);
  EXPECT_EQ(entry_[4][8], items::kBuyLayer);
  EXPECT_EQ(entry_.back()[1], 1) << "the arrow shows";
}

TEST_F(ItemScriptTest, UseSplitDropWearAndLook) {
  std::vector<Packet> a = Ask(ItemPacketWriter(0x06, false).U32(Pack()).Done());
  ASSERT_EQ(Ids(a), (std::vector<uint8_t>{0x24, 0x3C}));
  EXPECT_EQ(U16(a[0], 5), 60);
  EXPECT_EQ(U16(a[1], 3), 3u) << "coins, the shirt and the bag";
  // The same use request with the top bit set on the player's serial brings the doll (0x88)
  // instead of opening a container.
  EXPECT_EQ(Ids(Ask(ItemPacketWriter(0x06, false).U32(kPlayer | 0x80000000u).Done())), std::vector<uint8_t>{0x88});

  // Part of the coins into the bag: the part in hand keeps the pile's serial, the rest stays in the
  // pack as a pile of its own.
  const uint32_t coins = InPack(items::kCoins)->serial, bag = InPack(items::kBag)->serial;
  // Lifting 200 of 500 coins brings one packet, for the 300 left behind under a new serial.
  a = Ask(ItemPacketWriter(0x07, false).U32(coins).U16(200).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0x25});
  EXPECT_NE(U32(a[0], 3), coins);
  EXPECT_EQ(U16(a[0], 8), 300);
  EXPECT_EQ(script_.Held(), coins);
  // This request names the bag while the coins are held. It gets no answer and leaves the coins in
  // hand, which the next drop depends on.
  EXPECT_TRUE(Ask(ItemPacketWriter(0x08, false).U32(bag).U16(0xFFFF).U16(0xFFFF).U8(0).U32(bag).Done()).empty())
      << "a drop of something not in hand is ignored";
  a = Ask(ItemPacketWriter(0x08, false).U32(coins).U16(0xFFFF).U16(0xFFFF).U8(0).U32(bag).Done());
  // The item packet gives the coins' new place, with the amount at byte 8 and the container at
  // byte 14; the drop's acknowledgement follows it.
  ASSERT_EQ(Ids(a), (std::vector<uint8_t>{0x25, 0x29}));
  EXPECT_EQ(U32(a[0], 14), bag);
  EXPECT_EQ(U16(a[0], 8), 200);

  // The shirt worn on layer 5; coins are not worn: refused and put back.
  const uint32_t shirt = InPack(items::kShirt)->serial;
  Ask(ItemPacketWriter(0x07, false).U32(shirt).U16(1).Done());
  a = Ask(ItemPacketWriter(0x13, false).U32(shirt).U8(5).U32(kPlayer).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0x2E});
  EXPECT_EQ(a[0][8], 5);
  Ask(ItemPacketWriter(0x07, false).U32(coins).U16(0).Done());
  a = Ask(ItemPacketWriter(0x13, false).U32(coins).U8(5).U32(kPlayer).Done());
  EXPECT_EQ(Ids(a), (std::vector<uint8_t>{0x27, 0x25})) << "refused, then back in the pack";

  a = Ask(ItemPacketWriter(0x09, false).U32(bag).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0xBF});
  EXPECT_EQ(U16(a[0], 3), 0x10);
  // The look is answered with a text number made from the graphic: 1020000 plus the bag's own.
  EXPECT_EQ(U32(a[0], 9), 1020000u + items::kBag);
}

TEST_F(ItemScriptTest, TypedWordsOpenThePackAndTheDollAndShowTheArrow) {
  EXPECT_EQ(Pack(), items::kPackSerial) << "the serial the live world names in the player's 0x78";
  struct Case {
    const char* word;
    bool taken;
    std::vector<uint8_t> ids;
  };
  // The last two cases show that an unknown word and an empty one both return false and send
  // nothing.
  for (const Case& k : {Case{"pack", true, {0x24, 0x3C}}, Case{"doll", true, {0x88}}, Case{"arrow", true, {0xBA}},
                        Case{"bearer", false, {}}, Case{"", false, {}}}) {
    EXPECT_EQ(script_.Request(link_.Shard(), k.word), k.taken) << k.word;
    EXPECT_EQ(Ids(Answers()), k.ids) << k.word;
  }
}

TEST_F(ItemScriptTest, TheVendorsStockCannotBeTaken) {
  // The stock is a container worn by the vendor on its buy layer, and the bread is the first item
  // in it.
  const uint32_t stock = script_.World().Worn(items::kVendor, items::kBuyLayer)->serial;
  const uint32_t bread = script_.World().In(stock).front()->serial;
  EXPECT_EQ(Ids(Ask(ItemPacketWriter(0x07, false).U32(bread).U16(1).Done())), std::vector<uint8_t>{0x27});
}

TEST_F(ItemScriptTest, ATradeCompletedAndOneCancelled) {
  const uint32_t shirt = InPack(items::kShirt)->serial;
  Ask(ItemPacketWriter(0x07, false).U32(shirt).U16(1).Done());
  std::vector<Packet> a =
      Ask(ItemPacketWriter(0x08, false).U32(shirt).U16(0xFFFF).U16(0xFFFF).U8(0).U32(items::kPartner).Done());
  // One drop on the partner brings the whole opening: item packets, the open, more item packets,
  // the ticks and then the drop's acknowledgement. In a 0x6F, byte 3 is the action and the
  // partner's tick starts at byte 12.
  ASSERT_EQ(Ids(a), (std::vector<uint8_t>{0x25, 0x25, 0x6F, 0x25, 0x25, 0x6F, 0x29}));
  EXPECT_EQ(a[2][3], 0) << "the open";
  EXPECT_EQ(U32(a[5], 12), 1u) << "the partner ticked its box";
  const uint32_t box = script_.OwnTradeBox();
  // Action 2 sends the player's tick. The partner has ticked already, so this one completes the
  // trade.
  a = Ask(ItemPacketWriter(0x6F, true).U8(2).U32(box).U32(1).U32(0).U8(0).Done());
  ASSERT_EQ(Ids(a), (std::vector<uint8_t>{0x6F, 0x6F, 0x25}));
  EXPECT_EQ(a[1][3], 1) << "the close, then the apples come into the pack";
  EXPECT_EQ(U16(a[2], 5), items::kApple);
  EXPECT_EQ(script_.TradesCompleted(), 1);
  EXPECT_EQ(InPack(items::kShirt), nullptr);

  const uint32_t bag = InPack(items::kBag)->serial;
  Ask(ItemPacketWriter(0x07, false).U32(bag).U16(1).Done());
  Ask(ItemPacketWriter(0x08, false).U32(bag).U16(0xFFFF).U16(0xFFFF).U8(0).U32(items::kPartner).Done());
  // Action 1 cancels. The box serial is asked for again, since this is a second trade.
  a = Ask(ItemPacketWriter(0x6F, true).U8(1).U32(script_.OwnTradeBox()).U32(0).U32(0).U8(0).Done());
  ASSERT_EQ(Ids(a), (std::vector<uint8_t>{0x6F, 0x25}));
  EXPECT_EQ(U32(a[1], 1), bag) << "the bag comes back";
  EXPECT_EQ(script_.TradesCancelled(), 1);
}

TEST_F(ItemScriptTest, TheVendorsMenuPurchaseAndSale) {
  std::vector<Packet> a = Ask(ItemPacketWriter(0xBF, true).U16(0x13).U32(items::kVendor).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0xBF});
  EXPECT_EQ(a[0][11], 5) << "five entries";
  a = Ask(ItemPacketWriter(0xBF, true).U16(0x15).U32(items::kVendor).U16(1).Done());
  // Entry 1 is the purchase: two pairs of contents and prices, then the window (48 at byte 5) and
  // the player's status.
  ASSERT_EQ(Ids(a), (std::vector<uint8_t>{0x3C, 0x74, 0x3C, 0x74, 0x24, 0x11}));
  EXPECT_EQ(U16(a[4], 5), 48);

  const uint32_t stock = script_.World().Worn(items::kVendor, items::kBuyLayer)->serial;
  const uint32_t bread = script_.World().In(stock).front()->serial;
  // Taken before the purchase so that the later checks work on differences, whatever the starting
  // sum.
  const uint32_t gold = script_.Gold();
  a = Ask(ItemPacketWriter(0x3B, true).U32(items::kVendor).U8(2).U8(26).U32(bread).U16(4).Done());
  ASSERT_EQ(Ids(a), (std::vector<uint8_t>{0x25, 0x25, 0x25, 0x11, 0x3B}));
  // Four loaves at 5 each cost 20.
  EXPECT_EQ(script_.Gold(), gold - 4 * 5);
  EXPECT_EQ(a.back()[7], 0) << "the shop closes";

  // Entry 2 is the sale. Its list has the number of wares at byte 7 and the first ware's serial at
  // byte 9.
  a = Ask(ItemPacketWriter(0xBF, true).U16(0x15).U32(items::kVendor).U16(2).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0x9E});
  const uint16_t wares = U16(a[0], 7);
  ASSERT_GE(wares, 2) << "the bought bread and the bag's apples";
  const uint32_t ware = U32(a[0], 9);
  a = Ask(ItemPacketWriter(0x9F, true).U32(items::kVendor).U16(1).U32(ware).U16(2).Done());
  EXPECT_EQ(Ids(a).back(), 0x3B);
  // Two pieces sold at 2 each bring back 4, leaving the purse 16 below where it began.
  EXPECT_EQ(script_.Gold(), gold - 20 + 2 * 2);

  a = Ask(ItemPacketWriter(0xBF, true).U16(0x15).U32(items::kVendor).U16(3).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0x6C});
  // Entry 3 sent a target cursor; the reply returns the cursor's id, read from byte 2, along with
  // the chosen bread, and is answered with a line of speech (0x1C).
  a = Ask(ItemPacketWriter(0x6C, false).U8(0).U32(U32(a[0], 2)).U8(0).U32(bread).U16(0).U16(0).U16(0).U16(0).Done());
  EXPECT_EQ(Ids(a), std::vector<uint8_t>{0x1C});

  a = Ask(ItemPacketWriter(0xBF, true).U16(0x07).U8(0).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0xBA});
  EXPECT_EQ(a[0][1], 0) << "the arrow goes once clicked";
}

}  // namespace
