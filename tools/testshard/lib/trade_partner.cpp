// The scripted trade partner: an item given to it opens a trade (two trade boxes, 0x6F open), the
// item lies in the player's box, the partner offers three apples and ticks its box. When the player
// ticks the own box too the trade completes (each side's box goes to the other); the player's
// cancel gives everything back. Either way the close (0x6F action 1) comes first, then the items
// the player has afterwards.
#include "tools/testshard/lib/item_script.h"

namespace testshard {

using namespace items;

namespace {

Packet TradePacket(uint8_t action, uint32_t a, uint32_t b, uint32_t c, const char* name = nullptr) {
  ItemPacketWriter w(0x6F, true);
  w.U8(action).U32(a).U32(b).U32(c).U8(name ? 1 : 0);
  if (name) w.Fixed(name, 30);
  return w.Done();
}

}  // namespace

void ItemScript::OfferToPartner(Connection& c, ShardItem given) {
  if (ownBox_ == 0) {
    ShardItem& own = world_.Add({0, kBag, 1, 0, player_, 0, 0, 0, 0, false, 0, "trade box"});
    ShardItem& theirs = world_.Add({0, kBag, 1, 0, kPartner, 0, 0, 0, 0, false, 0, "trade box"});
    ownBox_ = own.serial;
    partnerBox_ = theirs.serial;
    ownAccepted_ = false;
    c.Queue(world_.Where(own));
    c.Queue(world_.Where(theirs));
    c.Queue(TradePacket(0, kPartner, ownBox_, partnerBox_, "Mirela"));
    ShardItem& offer = world_.Add({0, kApple, 3, 0, partnerBox_, 0, 30, 20, 0, false, 0, "apples"});
    c.Queue(world_.Where(offer));
  }
  given.container = ownBox_;
  given.x = 20;
  given.y = 20;
  c.Queue(world_.Where(world_.Add(given)));
  c.Queue(TradePacket(2, ownBox_, ownAccepted_ ? 1 : 0, 1));
}

void ItemScript::TradeRequest(Connection& c, uint8_t action, uint32_t box, uint32_t state) {
  if (ownBox_ == 0 || box != ownBox_) return;
  if (action == 1) {
    EndTrade(c, false);
    return;
  }
  if (action != 2) return;
  ownAccepted_ = state != 0;
  c.Queue(TradePacket(2, ownBox_, ownAccepted_ ? 1 : 0, 1));
  if (ownAccepted_) EndTrade(c, true);
}

void ItemScript::EndTrade(Connection& c, bool completed) {
  const uint32_t own = ownBox_, theirs = partnerBox_;
  ownBox_ = partnerBox_ = 0;
  c.Queue(TradePacket(1, own, 0, 0));
  ShardItem* pack = Pack();
  // What the player ends up with comes into the backpack after the close.
  const uint32_t toPlayer = completed ? theirs : own;
  int k = 0;
  for (ShardItem* item : world_.In(toPlayer)) {
    ShardItem moved = *item;
    moved.container = pack ? pack->serial : player_;
    moved.movable = true;
    moved.x = 50 + 12 * (k % 8);
    moved.y = 80 + 10 * (k / 8);
    ++k;
    world_.Remove(item->serial);
    c.Queue(world_.Where(world_.Add(moved)));
  }
  world_.Remove(own);
  world_.Remove(theirs);
  if (completed)
    ++tradesCompleted_;
  else
    ++tradesCancelled_;
}

}  // namespace testshard
