// The vendor: bread and apples on its layer-26 list, a book once on its layer-27 list, a context menu
// of Buy (the lists' prices 0x74, then 0x24 with gump 48), Sell (0x9E of the player's apples and
// bread), Appraise (a target request answered with a word), a greyed Train and a hidden Barter. A
// purchase or a sale is answered with the goods, the coins, the gold (0x11) and 0x3B flag 0.
#include <algorithm>

#include "tools/testshard/lib/item_script.h"

namespace testshard {

using namespace items;

namespace {

constexpr uint16_t kMenuBuy = 6103, kMenuSell = 6104, kMenuAppraise = 6105, kMenuTrain = 6106, kMenuBarter = 6107;
// The client's choice comes back as one of these tags, which MenuChoice compares.
constexpr uint16_t kTagBuy = 1, kTagSell = 2, kTagAppraise = 3, kTagTrain = 4, kTagBarter = 5;
constexpr uint32_t kAppraiseCursor = 0x00A99A15u;
// Paid for each piece sold, whatever price the item itself carries.
constexpr uint32_t kSellPrice = 2;

// Flag 0 ends a finished deal; Buy sends 1 when it refuses.
Packet CloseShopPacket(uint8_t flag) { return ItemPacketWriter(0x3B, true).U32(kVendor).U8(flag).Done(); }

}  // namespace

// Both lists are created first because the goods name them as containers by serial. Those serials
// are read after further calls to Add, so the references it returns must stay valid.
void ItemScript::StockVendor() {
  ShardItem& stock = world_.Add({0, kShopList, 1, 0, kVendor, kBuyLayer, 0, 0, 0, false, 0, "stock"});
  ShardItem& resale = world_.Add({0, kShopList, 1, 0, kVendor, kResaleLayer, 0, 0, 0, false, 0, "resale"});
  world_.Add({0, kBread, 20, 0, stock.serial, 0, 1, 0, 0, false, 5, "a loaf of bread"});
  world_.Add({0, kApple, 30, 0, stock.serial, 0, 2, 0, 0, false, 3, "an apple"});
  world_.Add({0, kBook, 1, 0x0035, resale.serial, 0, 1, 0, 0, false, 40, "a worn book"});
}

void ItemScript::SendVendor(Connection& c) {
  view_->Join(c, px_, py_);
  // The vendor comes with its two lists, as they are when a client comes to see it.
  view_->Place(kVendor, px_ + 2, py_ + 1, "Hobb", [this] {
    std::vector<Packet> out{world_.Mobile(kVendor, 400, px_ + 2, py_ + 1, pz_, 4)};
    for (uint8_t layer : {kBuyLayer, kResaleLayer})
      if (const ShardItem* list = world_.Worn(kVendor, layer)) {
        out.push_back(world_.Where(*list));
        out.push_back(world_.Contents(list->serial));
      }
    return out;
  });
}

void ItemScript::MenuRequest(Connection& c, uint32_t serial) {
  if (serial != kVendor) return;
  ItemPacketWriter w(0xBF, true);
  // The 5 is the number of entries and must change with the rows below.
  w.U16(0x14).U16(0).U32(kVendor).U8(5);
  w.U16(kTagBuy).U16(kMenuBuy).U16(0);
  w.U16(kTagSell).U16(kMenuSell).U16(0);
  w.U16(kTagAppraise).U16(kMenuAppraise).U16(0);
  w.U16(kTagTrain).U16(kMenuTrain).U16(0x01);
  w.U16(kTagBarter).U16(kMenuBarter).U16(0x02);
  c.Queue(w.Done());
}

// Only the first three tags have an effect; Train and Barter get no answer.
void ItemScript::MenuChoice(Connection& c, uint32_t serial, uint16_t tag) {
  if (serial != kVendor) return;
  if (tag == kTagBuy) {
    for (uint8_t layer : {kBuyLayer, kResaleLayer}) {
      const ShardItem* list = world_.Worn(kVendor, layer);
      // The price packet names no item serials, so prices match goods by position. The contents go
      // first, and both must list the goods in the same order.
      c.Queue(world_.Contents(list->serial));
      ItemPacketWriter prices(0x74, true);
      const std::vector<ShardItem*> goods = world_.In(list->serial);
      prices.U32(list->serial).U8(static_cast<uint32_t>(goods.size()));
      for (const ShardItem* g : goods) {
        // The length includes the closing NUL: "an apple" has 8 letters and is sent as 9.
        prices.U32(g->price).U8(static_cast<uint32_t>(g->name.size() + 1)).Text(g->name).U8(0);
      }
      c.Queue(prices.Done());
    }
    c.Queue(ItemPacketWriter(0x24, false).U32(kVendor).U16(48).Done());
    SendGold(c);
  } else if (tag == kTagSell) {
    std::vector<ShardItem*> wares;
    if (ShardItem* pack = Pack()) {
      // Searches the backpack and the bags nested in it with a stack of containers still to open,
      // so wares at any depth are offered.
      std::vector<uint32_t> open{pack->serial};
      while (!open.empty()) {
        const uint32_t container = open.back();
        open.pop_back();
        for (ShardItem* i : world_.In(container)) {
          if (i->graphic == kBag) open.push_back(i->serial);
          if (i->graphic == kApple || i->graphic == kBread) wares.push_back(i);
        }
      }
    }
    ItemPacketWriter w(0x9E, true);
    w.U32(kVendor).U16(static_cast<uint32_t>(wares.size()));
    // Unlike in the price list, the name length here counts the letters alone and no NUL follows.
    for (const ShardItem* i : wares)
      w.U32(i->serial).U16(i->graphic).U16(i->hue).U16(i->amount).U16(kSellPrice)
          .U16(static_cast<uint32_t>(i->name.size())).Text(i->name);
    c.Queue(w.Done());
  } else if (tag == kTagAppraise) {
    // Remembered so that the target answer can be recognised as this request's; Appraised clears
    // it again.
    appraiseCursor_ = kAppraiseCursor;
    c.Queue(ItemPacketWriter(0x6C, false).U8(0).U32(kAppraiseCursor).U8(0).Fixed("", 12).Done());
  }
}

void ItemScript::Appraised(Connection& c) {
  appraiseCursor_ = 0;
  const std::string text = "That would fetch a fair price.";
  c.Queue(ItemPacketWriter(0x1C, true)
              .U32(kVendor)
              .U16(400)
              .U8(0)
              .U16(0x0035)
              .U16(3)
              .Fixed("Hobb", 30)
              .Text(text)
              .U8(0)
              .Done());
}

// Works in two passes: the first collects the rows and their total cost, the second moves the
// goods. Nothing in the world changes until the whole purchase is known to be affordable.
void ItemScript::Buy(Connection& c, PacketFields& f) {
  if (f.U32() != kVendor) return;
  f.U8();
  ShardItem* pack = Pack();
  ShardItem* coins = CoinPile();
  struct Row {
    uint8_t layer;
    uint32_t serial;
    uint16_t amount;
  };
  std::vector<Row> rows;
  // Wide enough that price times amount, summed over the rows, does not wrap before it is compared
  // with the coins.
  uint64_t cost = 0;
  // A row takes 7 bytes: layer 1, serial 4, amount 2. A shorter remainder is ignored.
  while (f.Left() >= 7) {
    Row r{f.U8(), 0, 0};
    r.serial = f.U32();
    r.amount = f.U16();
    const ShardItem* good = world_.Find(r.serial);
    if (!good || good->container != world_.Worn(kVendor, r.layer)->serial) continue;
    // Asking for 50 of 20 loaves at 5 each buys 20 and costs 100.
    r.amount = std::min(r.amount, good->amount);
    cost += static_cast<uint64_t>(good->price) * r.amount;
    rows.push_back(r);
  }
  if (!pack || !coins || cost > coins->amount) {
    c.Queue(CloseShopPacket(1));
    return;
  }
  int k = 0;
  for (const Row& r : rows) {
    ShardItem* good = world_.Find(r.serial);
    ShardItem bought = *good;
    // A resale item is the very object handed over and keeps its serial. Stock goods get a new
    // one, since the vendor's stack may remain under the old.
    bought.serial = r.layer == kResaleLayer ? good->serial : world_.NewSerial();
    bought.amount = r.amount;
    bought.container = pack->serial;
    bought.movable = true;
    // Lays purchases out five to a row: the seventh (k = 6) lands at 114, 112.
    bought.x = 100 + 14 * (k % 5);
    bought.y = 100 + 12 * (k / 5);
    bought.price = 0;
    ++k;
    // The old item must leave the world before the bought copy is added, because a resale copy has
    // the same serial. The copy was taken above, as the original is gone after Remove.
    if (r.layer == kResaleLayer || good->amount == r.amount) {
      c.Queue(ItemWorld::Gone(good->serial));
      world_.Remove(good->serial);
    } else {
      good->amount = static_cast<uint16_t>(good->amount - r.amount);
      c.Queue(world_.Where(*good));
    }
    c.Queue(world_.Where(world_.Add(bought)));
  }
  // The check above guarantees the cost is no more than the pile, so this cannot go below zero.
  coins->amount = static_cast<uint16_t>(coins->amount - cost);
  c.Queue(world_.Where(*coins));
  SendGold(c);
  c.Queue(CloseShopPacket(0));
}

// Earnings are added to an existing coin pile; without one the sale ends with no answer and the
// wares stay.
void ItemScript::Sell(Connection& c, PacketFields& f) {
  if (f.U32() != kVendor) return;
  const uint16_t count = f.U16();
  ShardItem* coins = CoinPile();
  if (!coins) return;
  uint32_t earned = 0;
  for (uint16_t i = 0; i < count && f.Left() >= 6; ++i) {
    const uint32_t serial = f.U32();
    const uint16_t amount = f.U16();
    ShardItem* ware = world_.Find(serial);
    // Rows for items that are gone, belong to someone else or ask for 0 pieces are passed over;
    // the rest of the sale goes on.
    if (!ware || world_.Owner(serial) != player_ || amount == 0) continue;
    // Offering 5 from a stack of 3 sells 3 and earns 6.
    const uint16_t sold = std::min(amount, ware->amount);
    earned += sold * kSellPrice;
    if (sold == ware->amount) {
      c.Queue(ItemWorld::Gone(serial));
      world_.Remove(serial);
    } else {
      ware->amount = static_cast<uint16_t>(ware->amount - sold);
      c.Queue(world_.Where(*ware));
    }
  }
  // The cap keeps the pile within its 16-bit amount: 59990 coins plus 20 earned become 60000.
  coins->amount = static_cast<uint16_t>(std::min<uint32_t>(coins->amount + earned, 60000));
  c.Queue(world_.Where(*coins));
  SendGold(c);
  c.Queue(CloseShopPacket(0));
}

// Clearing the flag first makes further clicks do nothing. The coordinates sent are the vendor's
// cell, the same offset from the player's position that SendVendor uses.
void ItemScript::ArrowClicked(Connection& c) {
  if (!arrowShown_) return;
  arrowShown_ = false;
  c.Queue(ItemPacketWriter(0xBA, false).U8(0).U16(static_cast<uint32_t>(px_ + 2)).U16(static_cast<uint32_t>(py_ + 1)).Done());
}

}  // namespace testshard
