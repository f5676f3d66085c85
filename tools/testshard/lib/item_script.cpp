/*
 * Sets up the item play when a player comes in and sorts later client packets to the methods that
 * answer them. EnteredWorld must run first: until it has stored the player's serial, Handle and
 * Request turn everything down. Handle takes the fields in wire order and passes them on, and a
 * false return leaves the packet to another reader. What lies on the ground is told through the
 * view, what is carried or worn straight to the connection.
 */
#include "tools/testshard/lib/item_script.h"

namespace testshard {

using namespace items;

void ItemScript::EnteredWorld(Connection& c, uint32_t player, int x, int y, int z) {
  // A fresh world starts its serial counter again, so the items added with serial 0 get the same
  // numbers at each entry: trousers 0x40002000, coins 0x40002001.
  world_ = ItemWorld{};
  player_ = player;
  px_ = x;
  py_ = y;
  pz_ = z;
  holding_ = false;
  ownBox_ = partnerBox_ = 0;
  // The std::map behind Add leaves its records in place, so the pack and bag references stay good
  // while more items are added.
  ShardItem& pack = world_.Add({kPackSerial, kBackpack, 1, 0, player, kBackpackLayer, 0, 0, 0, true, 0, "backpack"});
  world_.Add({0, kTrousers, 1, 0, player, 4, 0, 0, 0, true, 0, "long pants"});
  world_.Add({0, kCoins, 500, 0, pack.serial, 0, 60, 70, 0, true, 0, "gold coins"});
  world_.Add({0, kShirt, 1, 0x0021, pack.serial, 0, 120, 80, 0, true, 0, "shirt"});
  ShardItem& bag = world_.Add({0, kBag, 1, 0, pack.serial, 0, 90, 120, 0, true, 0, "bag"});
  world_.Add({0, kApple, 6, 0, bag.serial, 0, 60, 60, 0, true, 0, "apples"});
  for (uint8_t layer : {kBackpackLayer, uint8_t{4}}) c.Queue(world_.Where(*world_.Worn(player, layer)));

  world_.Add({0, kShirt, 1, 0x0050, kPartner, 5, 0, 0, 0, false, 0, "shirt"});
  view_->Join(c, x, y);
  view_->Place(kPartner, x + 1, y, "Mirela", [this, x, y, z] {
    return std::vector<Packet>{world_.Mobile(kPartner, 401, x + 1, y, z, 6)};
  });
  StockVendor();
  SendVendor(c);
  ShowArrow(c);
}

void ItemScript::Show(Connection& c, const ShardItem& item) {
  if (item.container != 0 || item.layer != 0) {
    c.Queue(world_.Where(item));
    return;
  }
  const uint32_t serial = item.serial;
  // The view gets the serial, not the record, which a pick-up may erase: the lambda looks the item
  // up when it runs and yields no packet if it is gone.
  view_->Place(serial, item.x, item.y, item.name, [this, serial] {
    const ShardItem* now = world_.Find(serial);
    return now ? std::vector<Packet>{world_.Where(*now)} : std::vector<Packet>{};
  });
}

void ItemScript::ShowArrow(Connection& c) {
  arrowShown_ = true;
  c.Queue(ItemPacketWriter(0xBA, false).U8(1).U16(static_cast<uint32_t>(px_ + 2)).U16(static_cast<uint32_t>(py_ + 1)).Done());
}

bool ItemScript::Request(Connection& c, const std::string& word) {
  if (player_ == 0) return false;
  if (word == "pack") {
    Use(c, kPackSerial);
  } else if (word == "doll") {
    Use(c, player_);
  } else if (word == "arrow") {
    ShowArrow(c);
  } else {
    return false;
  }
  return true;
}

bool ItemScript::Handle(Connection& c, const Packet& p) {
  if (p.empty() || player_ == 0) return false;
  // These ids are followed by a two-byte length, so their fields start at byte 3; the others start
  // at byte 1.
  const bool variable = p[0] == 0x6F || p[0] == 0x3B || p[0] == 0x9F || p[0] == 0xBF;
  PacketFields f(p, variable ? 3 : 1);
  switch (p[0]) {
    case 0x06: Use(c, f.U32()); return true;
    case 0x07: {
      // Each read moves f on, and C++ leaves the order of call arguments open, so this field is
      // read in its own statement: serial from bytes 1 to 4, then amount from 5 and 6.
      const uint32_t serial = f.U32();
      PickUp(c, serial, f.U16());
      return true;
    }
    case 0x08: {
      const uint32_t serial = f.U32();
      const int x = f.U16(), y = f.U16(), z = static_cast<int8_t>(f.U8());
      Drop(c, serial, x, y, z, f.U32());
      return true;
    }
    case 0x13: {
      const uint32_t serial = f.U32();
      const uint8_t layer = f.U8();
      Wear(c, serial, layer, f.U32());
      return true;
    }
    case 0x09: {
      // The item play's items answer with their properties; a look at anything else (a mobile, an
      // item of the live world) is the speech script's.
      const uint32_t serial = f.U32();
      if ((serial & 0x40000000u) == 0 || !world_.Find(serial)) return false;
      Look(c, serial);
      return true;
    }
    case 0x6F: {
      const uint8_t action = f.U8();
      const uint32_t box = f.U32();
      TradeRequest(c, action, box, f.U32());
      return true;
    }
    case 0x3B: Buy(c, f); return true;
    case 0x9F: Sell(c, f); return true;
    case 0x6C:
      // With no appraisal pending, or another cursor's id, the target answer is not the item
      // play's.
      if (appraiseCursor_ == 0) return false;
      f.U8();
      if (f.U32() != appraiseCursor_) return false;
      f.U8();  // flags
      {
        const uint32_t serial = f.U32();
        const uint16_t x = f.U16(), y = f.U16();
        // The client's cancel (no object, no place) ends the request without an appraisal.
        if (serial == 0 && x == 0xFFFF && y == 0xFFFF)
          appraiseCursor_ = 0;
        else
          Appraised(c);
      }
      return true;
    case 0xBF: {
      const uint16_t sub = f.U16();
      if (sub == 0x13) {
        MenuRequest(c, f.U32());
        return true;
      }
      if (sub == 0x15) {
        const uint32_t serial = f.U32();
        MenuChoice(c, serial, f.U16());
        return true;
      }
      if (sub == 0x07) {
        ArrowClicked(c);
        return true;
      }
      return false;
    }
    default: return false;
  }
}

}  // namespace testshard
