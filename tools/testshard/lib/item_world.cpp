/*
 * Keeps the item records in one map by serial and turns them into big-endian server packets.
 * Nesting is not stored as a tree: a record names its container or wearer, and the lookups scan
 * the map for it. Packets are built from the records at the moment of the call, so a change must
 * be stored before it is told.
 */
#include "tools/testshard/lib/item_world.h"

#include <algorithm>

namespace testshard {

ItemPacketWriter::ItemPacketWriter(uint8_t id, bool variable) : variable_(variable) {
  p_.reserve(64);
  p_.push_back(id);
  // Room for the length, which Done fills in once the size is known.
  if (variable) {
    p_.push_back(0);
    p_.push_back(0);
  }
}

ItemPacketWriter& ItemPacketWriter::U8(uint32_t v) {
  p_.push_back(static_cast<uint8_t>(v));
  return *this;
}
// High byte first: 0x1234 goes out as 0x12, 0x34, and U8 drops the higher bits.
ItemPacketWriter& ItemPacketWriter::U16(uint32_t v) { return U8(v >> 8).U8(v); }
ItemPacketWriter& ItemPacketWriter::U32(uint32_t v) { return U16(v >> 16).U16(v & 0xFFFF); }
ItemPacketWriter& ItemPacketWriter::Text(const std::string& text) {
  for (char ch : text) p_.push_back(static_cast<uint8_t>(ch));
  return *this;
}
ItemPacketWriter& ItemPacketWriter::Fixed(const std::string& text, std::size_t width) {
  // A longer text is cut, and one of exactly the width gets no NUL: at width 5 "Tester" becomes
  // "Teste".
  std::string field = text.substr(0, width);
  field.resize(width, '\0');
  return Text(field);
}
Packet ItemPacketWriter::Done() {
  if (variable_) {
    // The length counts the whole packet, id and length bytes included: an 18-byte ground item
    // gets 0x00, 0x12.
    p_[1] = static_cast<uint8_t>(p_.size() >> 8);
    p_[2] = static_cast<uint8_t>(p_.size());
  }
  return p_;
}

uint8_t PacketFields::U8() {
  if (at_ >= p_.size()) {
    ok_ = false;
    return 0;
  }
  return p_[at_++];
}
uint16_t PacketFields::U16() {
  // The high byte is read in its own statement, as the two sides of | have no fixed order. With
  // one byte 0x12 left the result is 0x1200 and ok() turns false.
  const uint16_t hi = U8();
  return static_cast<uint16_t>(hi << 8 | U8());
}
uint32_t PacketFields::U32() {
  const uint32_t hi = U16();
  return hi << 16 | U16();
}

ShardItem& ItemWorld::Add(ShardItem item) {
  // Serial 0 asks for a new number; a serial already in the map has its record replaced.
  if (item.serial == 0) item.serial = NewSerial();
  return items_[item.serial] = std::move(item);
}

ShardItem* ItemWorld::Find(uint32_t serial) {
  auto it = items_.find(serial);
  return it == items_.end() ? nullptr : &it->second;
}

void ItemWorld::Remove(uint32_t serial) {
  // Contents go first, nested bags included. In returns a separate list, so erasing does not
  // disturb this loop.
  for (ShardItem* inside : In(serial)) Remove(inside->serial);
  items_.erase(serial);
}

std::vector<ShardItem*> ItemWorld::In(uint32_t container) {
  std::vector<ShardItem*> out;
  for (auto& [serial, item] : items_)
    if (item.container == container && item.layer == 0) out.push_back(&item);
  return out;
}

ShardItem* ItemWorld::Worn(uint32_t mobile, uint8_t layer) {
  for (auto& [serial, item] : items_)
    if (item.container == mobile && item.layer == layer) return &item;
  return nullptr;
}

uint32_t ItemWorld::Owner(uint32_t serial) {
  // Climbs until a serial lacks the item bit 0x40000000: apples, bag, backpack, player. The limit
  // of 16 ends the climb if containers form a ring.
  for (int guard = 0; guard < 16; ++guard) {
    if ((serial & 0x40000000u) == 0) return serial;
    const ShardItem* item = Find(serial);
    if (!item || item->container == 0) return 0;
    serial = item->container;
  }
  return 0;
}

Packet ItemWorld::Where(const ShardItem& i) const {
  // The layer is tested first because a worn item also has a container, its wearer.
  if (i.layer != 0)
    return ItemPacketWriter(0x2E, false).U32(i.serial).U16(i.graphic).U8(0).U8(i.layer).U32(i.container).U16(i.hue).Done();
  if (i.container != 0)
    return ItemPacketWriter(0x25, false)
        .U32(i.serial)
        .U16(i.graphic)
        .U8(0)
        .U16(i.amount)
        .U16(static_cast<uint16_t>(i.x))
        .U16(static_cast<uint16_t>(i.y))
        .U32(i.container)
        .U16(i.hue)
        .Done();
  // On the ground: the amount follows a serial with bit 31, the hue a y with bit 15.
  return ItemPacketWriter(0x1A, true)
      .U32(i.serial | 0x80000000u)
      .U16(i.graphic)
      .U16(i.amount)
      .U16(static_cast<uint16_t>(i.x))
      .U16(static_cast<uint16_t>(i.y) | 0x8000u)
      .U8(static_cast<uint8_t>(i.z))
      .U16(i.hue)
      .Done();
}

Packet ItemWorld::Contents(uint32_t container) {
  const std::vector<ShardItem*> inside = In(container);
  ItemPacketWriter w(0x3C, true);
  w.U16(static_cast<uint32_t>(inside.size()));
  for (const ShardItem* i : inside)
    w.U32(i->serial).U16(i->graphic).U8(0).U16(i->amount).U16(static_cast<uint16_t>(i->x)).U16(static_cast<uint16_t>(i->y))
        .U32(container).U16(i->hue);
  return w.Done();
}

Packet ItemWorld::Gone(uint32_t serial) { return ItemPacketWriter(0x1D, false).U32(serial).Done(); }

Packet ItemWorld::Mobile(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction) {
  ItemPacketWriter w(0x78, true);
  w.U32(serial).U16(body).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y)).U8(static_cast<uint8_t>(z));
  w.U8(direction).U16(0).U8(0).U8(1);
  // Layers from 26 up hold a vendor's lists, not clothing, and are left out. Bit 15 of the graphic
  // says a hue follows: shirt 0x1517 goes out as 0x9517.
  for (auto& [s, item] : items_)
    if (item.container == serial && item.layer != 0 && item.layer < items::kBuyLayer)
      w.U32(s).U16(item.graphic | 0x8000u).U8(item.layer).U16(item.hue);
  w.U32(0);
  return w.Done();
}

}  // namespace testshard
