// The shard's answers to the player's own items: use opens a container (0x24 and its contents
// 0x3C) or a paperdoll (0x88); a pick-up is refused (0x27) for what may not be moved and splits a
// pile; a drop goes to the ground (0x1A), into a container or onto a pile (0x25), or to the trade
// partner; a wear request is worn (0x2E) or refused (0x27); a look answers the item's properties.
#include <algorithm>

#include "tools/testshard/lib/item_script.h"

namespace testshard {

using namespace items;

namespace {

constexpr uint32_t kNoTarget = 0xFFFFFFFF;
constexpr uint32_t kPropertiesEnd = 0xFFFFFFFF;
constexpr uint32_t kWeightText = 1060400, kAmountText = 1060401;

uint16_t WindowOf(uint16_t graphic) { return graphic == kBackpack ? 60 : graphic == kBag ? 61 : 9; }
bool IsContainerGraphic(uint16_t g) { return g == kBackpack || g == kBag; }
uint8_t WornLayer(uint16_t graphic) { return graphic == kShirt ? 5 : graphic == kTrousers ? 4 : 0; }

Packet Paperdoll(uint32_t serial, const std::string& title) {
  return ItemPacketWriter(0x88, false).U32(serial).Fixed(title, 60).U8(0).Done();
}

Packet Refused(uint8_t reason) { return ItemPacketWriter(0x27, false).U8(reason).Done(); }
Packet DropAccepted() { return ItemPacketWriter(0x29, false).Done(); }

}  // namespace

ShardItem* ItemScript::Pack() { return world_.Worn(player_, kBackpackLayer); }

ShardItem* ItemScript::CoinPile() {
  ShardItem* pack = Pack();
  if (!pack) return nullptr;
  for (ShardItem* i : world_.In(pack->serial))
    if (i->graphic == kCoins) return i;
  return nullptr;
}

uint32_t ItemScript::Gold() {
  const ShardItem* coins = CoinPile();
  return coins ? coins->amount : 0;
}

void ItemScript::SendGold(Connection& c) {
  c.Queue(ItemPacketWriter(0x11, true)
              .U32(player_)
              .Fixed("Tester", 30)
              .U16(50).U16(50)
              .U8(0).U8(1)
              .U8(0).U16(50).U16(40).U16(30).U16(40).U16(40).U16(30).U16(30)
              .U32(Gold())
              .U16(5).U16(60)
              .Done());
}

void ItemScript::Use(Connection& c, uint32_t serial) {
  if ((serial & 0x80000000u) || serial == player_) {
    c.Queue(Paperdoll(player_, "Tester the Adventurer"));
    return;
  }
  if (serial == kPartner || serial == kVendor) {
    c.Queue(Paperdoll(serial, serial == kPartner ? "Mirela the Trader" : "Hobb the Grocer"));
    return;
  }
  ShardItem* item = world_.Find(serial);
  if (!item || !IsContainerGraphic(item->graphic)) return;
  c.Queue(ItemPacketWriter(0x24, false).U32(serial).U16(WindowOf(item->graphic)).Done());
  c.Queue(world_.Contents(serial));
}

void ItemScript::PickUp(Connection& c, uint32_t serial, uint16_t amount) {
  ShardItem* item = world_.Find(serial);
  if (!item || !item->movable || holding_) {
    c.Queue(Refused(item ? 0 : 1));
    return;
  }
  heldFrom_ = *item;
  held_ = *item;
  holding_ = true;
  // Off the ground: it is in the hand now, no longer in the world.
  if (item->container == 0) view_->Remove(serial);
  if (amount > 0 && amount < item->amount) {
    // A part of a pile: the part in hand keeps the serial the client holds; the rest stays where
    // the pile was as a pile of its own.
    ShardItem rest = *item;
    rest.serial = 0;
    rest.amount = static_cast<uint16_t>(item->amount - amount);
    held_.amount = amount;
    heldFrom_.serial = 0;  // put back, the part joins the rest
    world_.Remove(serial);
    Show(c, world_.Add(rest));
    return;
  }
  world_.Remove(serial);
}

void ItemScript::PutBack(Connection& c) {
  if (!holding_) return;
  holding_ = false;
  if (heldFrom_.serial == 0) {
    // The part of a pile goes back onto it.
    for (ShardItem* i : world_.In(heldFrom_.container))
      if (i->graphic == held_.graphic) {
        i->amount = static_cast<uint16_t>(i->amount + held_.amount);
        Show(c, *i);
        return;
      }
    heldFrom_.serial = held_.serial;
    heldFrom_.amount = held_.amount;
  }
  Show(c, world_.Add(heldFrom_));
}

void ItemScript::Drop(Connection& c, uint32_t serial, int x, int y, int z, uint32_t target) {
  if (!holding_ || serial != held_.serial) return;
  ShardItem item = held_;
  holding_ = false;
  item.layer = 0;
  if (target == kNoTarget) {
    item.container = 0;
    item.x = x;
    item.y = y;
    item.z = z;
    Show(c, world_.Add(item));
    c.Queue(DropAccepted());
    return;
  }
  if (target == kPartner) {
    OfferToPartner(c, item);
    c.Queue(DropAccepted());
    return;
  }
  ShardItem* onto = world_.Find(target);
  if (target == player_ || (onto && world_.Owner(onto->serial) != player_ && onto->serial != ownBox_)) onto = Pack();
  if (onto && !IsContainerGraphic(onto->graphic) && onto->serial != ownBox_) {
    if (onto->graphic == item.graphic) {
      onto->amount = static_cast<uint16_t>(std::min<int>(onto->amount + item.amount, 60000));
      c.Queue(world_.Where(*onto));
      c.Queue(DropAccepted());
      return;
    }
    onto = onto->container ? world_.Find(onto->container) : Pack();
  }
  if (!onto) onto = Pack();
  item.container = onto->serial;
  item.x = x == 0xFFFF ? 40 + static_cast<int>(item.serial % 60) : x;
  item.y = y == 0xFFFF ? 40 + static_cast<int>(item.serial % 40) : y;
  c.Queue(world_.Where(world_.Add(item)));
  c.Queue(DropAccepted());
}

void ItemScript::Wear(Connection& c, uint32_t serial, uint8_t layer, uint32_t mobile) {
  if (!holding_ || serial != held_.serial) return;
  if (mobile != player_ || WornLayer(held_.graphic) != layer || world_.Worn(player_, layer)) {
    c.Queue(Refused(0));
    PutBack(c);
    return;
  }
  ShardItem item = held_;
  holding_ = false;
  item.container = player_;
  item.layer = layer;
  c.Queue(world_.Where(world_.Add(item)));
}

void ItemScript::Look(Connection& c, uint32_t serial) {
  const ShardItem* item = world_.Find(serial);
  if (!item) return;
  ItemPacketWriter w(0xBF, true);
  w.U16(0x10).U32(serial).U32(1020000u + item->graphic);
  w.U32(kWeightText).U16(1);
  if (item->amount > 1) w.U32(kAmountText).U16(item->amount);
  w.U32(kPropertiesEnd);
  c.Queue(w.Done());
}

}  // namespace testshard
