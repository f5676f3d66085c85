#pragma once
// The shard's items: what the player carries, wears and meets (a backpack with coins, a shirt, a
// bag of apples; a trade partner; a vendor with its two lists), kept as records, and the server
// packets that tell a client about them, written here from the protocol's description.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

// A packet in the making: fixed packets as written, variable ones with their length filled in.
class ItemPacketWriter {
 public:
  ItemPacketWriter(uint8_t id, bool variable);
  ItemPacketWriter& U8(uint32_t v);
  ItemPacketWriter& U16(uint32_t v);
  ItemPacketWriter& U32(uint32_t v);
  ItemPacketWriter& Text(const std::string& text);
  // A text field of exactly `width` bytes, NUL-padded.
  ItemPacketWriter& Fixed(const std::string& text, std::size_t width);
  Packet Done();

 private:
  Packet p_;
  bool variable_;
};

// Reads a client packet's big-endian fields; past its end every read yields 0.
class PacketFields {
 public:
  PacketFields(const Packet& p, std::size_t start) : p_(p), at_(start) {}
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  bool ok() const { return ok_; }
  std::size_t Left() const { return at_ < p_.size() ? p_.size() - at_ : 0; }

 private:
  const Packet& p_;
  std::size_t at_;
  bool ok_ = true;
};

struct ShardItem {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  uint16_t amount = 1;
  uint16_t hue = 0;
  uint32_t container = 0;  // the container or the wearer; 0 on the ground
  uint8_t layer = 0;       // worn on this layer of the container (a mobile) when not 0
  int x = 0, y = 0, z = 0;
  bool movable = true;
  uint32_t price = 0;      // a vendor's stock
  std::string name;
};

// The serials and graphics of the shard's item world.
namespace items {
constexpr uint32_t kPartner = 0x00000F10u;
constexpr uint32_t kVendor = 0x00000F11u;
constexpr uint16_t kBackpack = 3701, kBag = 3702, kCoins = 3821, kShirt = 5399, kTrousers = 5422;
constexpr uint16_t kBread = 200, kApple = 2512, kBook = 0x0FEF, kShopList = 11000;
constexpr uint8_t kBackpackLayer = 21, kBuyLayer = 26, kResaleLayer = 27;
// The player's backpack keeps the serial the live world names when the player comes in; the item
// play's other objects are numbered above the live world's own items.
constexpr uint32_t kPackSerial = 0x40001000u;
}  // namespace items

class ItemWorld {
 public:
  ShardItem& Add(ShardItem item);
  ShardItem* Find(uint32_t serial);
  void Remove(uint32_t serial);
  uint32_t NewSerial() { return next_++; }
  // The items lying in a container (not worn), in serial order.
  std::vector<ShardItem*> In(uint32_t container);
  // The item a mobile wears on a layer, or null.
  ShardItem* Worn(uint32_t mobile, uint8_t layer);
  // The mobile an item lies in or is worn by, following containers up (0 on the ground).
  uint32_t Owner(uint32_t serial);

  // The packets of one item where it is: in a container (0x25), worn (0x2E) or on the ground
  // (0x1A); a container's whole contents (0x3C); an object gone (0x1D).
  Packet Where(const ShardItem& item) const;
  Packet Contents(uint32_t container);
  static Packet Gone(uint32_t serial);
  // A mobile with its worn items (0x78).
  Packet Mobile(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction);

 private:
  std::map<uint32_t, ShardItem> items_;
  uint32_t next_ = 0x40002000u;
};

}  // namespace testshard
