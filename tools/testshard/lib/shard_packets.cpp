/*
 * Builds server packets by appending bytes to a vector, and reads integers and texts out of client
 * packets. The Make functions append their fields in wire order, so moving one Put call shifts the
 * fields after it. A variable packet goes through BeginVariable first and FinishVariable last,
 * because its length is known only then.
 */
#include "tools/testshard/lib/shard_packets.h"

#include <cstring>

namespace testshard {

void Put8(Packet& p, uint8_t v) { p.push_back(v); }
void Put16(Packet& p, uint16_t v) {
  p.push_back(static_cast<uint8_t>(v >> 8));
  p.push_back(static_cast<uint8_t>(v));
}
void Put32(Packet& p, uint32_t v) {
  Put16(p, static_cast<uint16_t>(v >> 16));
  Put16(p, static_cast<uint16_t>(v));
}
void PutText(Packet& p, const std::string& text, std::size_t width) {
  // A text that fills the field gets no NUL: 40 letters in a 32-byte field leave 32 letters and no
  // padding.
  const std::size_t n = text.size() < width ? text.size() : width;
  p.insert(p.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
  p.insert(p.end(), width - n, 0);
}
Packet BeginVariable(uint8_t id) { return Packet{id, 0, 0}; }
void FinishVariable(Packet& p) {
  // The length counts the whole packet, id and length bytes included: 300 bytes give 0x01, 0x2C.
  p[1] = static_cast<uint8_t>(p.size() >> 8);
  p[2] = static_cast<uint8_t>(p.size());
}

uint16_t Get16(const Packet& p, std::size_t at) {
  return at + 2 <= p.size() ? static_cast<uint16_t>((p[at] << 8) | p[at + 1]) : 0;
}
uint32_t Get32(const Packet& p, std::size_t at) {
  return at + 4 <= p.size() ? (static_cast<uint32_t>(Get16(p, at)) << 16) | Get16(p, at + 2) : 0;
}
std::string GetText(const Packet& p, std::size_t at, std::size_t width) {
  // Must come first: with a start past the end, the unsigned subtraction below would wrap to a
  // huge length.
  if (at >= p.size()) return {};
  const std::size_t n = p.size() - at < width ? p.size() - at : width;
  const char* start = reinterpret_cast<const char*>(p.data() + at);
  return std::string(start, strnlen(start, n));
}

Packet MakeServerList(const char* name, uint32_t address) {
  return MakeServerList(0, {ShardListEntry{0, name, 0, 0, address}});
}

Packet MakeServerList(uint8_t nextLoginKey, const std::vector<ShardListEntry>& entries) {
  Packet p = BeginVariable(0xA8);
  Put8(p, nextLoginKey);
  Put16(p, static_cast<uint16_t>(entries.size()));
  // An entry takes 40 bytes, so a list of one makes a packet of 46.
  for (const ShardListEntry& e : entries) {
    Put16(p, e.index);
    PutText(p, e.name, 32);
    Put8(p, e.fullness);
    Put8(p, static_cast<uint8_t>(e.timeZone));
    Put32(p, e.address);
  }
  FinishVariable(p);
  return p;
}

Packet MakeRelay(uint32_t address, uint16_t port, uint32_t key) {
  Packet p{0x8C};
  Put32(p, address);
  Put16(p, port);
  Put32(p, key);
  return p;
}

Packet MakeCharacterList() { return MakeCharacterList({}, 0); }

Packet MakeCharacterList(const std::vector<std::string>& names, uint32_t flags) {
  Packet p = BeginVariable(0xA9);
  Put8(p, 5);
  for (std::size_t slot = 0; slot < 5; ++slot) {
    // A sixth name is dropped, and a slot takes 60 bytes whether it is named or not.
    PutText(p, slot < names.size() ? names[slot] : std::string(), 30);
    PutText(p, "", 30);
  }
  Put8(p, 1);
  Put8(p, 0);
  PutText(p, "Brightwater", 31);
  PutText(p, "The Old Harbour", 31);
  Put32(p, flags);
  FinishVariable(p);
  return p;
}

Packet MakeLoginDenied(uint8_t reason) { return Packet{0x82, reason}; }

Packet MakeLoginConfirm(uint32_t serial) { return MakeLoginConfirm(serial, 0x0190, 1000, 1000, 0, 0); }

Packet MakeLoginConfirm(uint32_t serial, uint16_t body, uint16_t x, uint16_t y, int8_t z, uint8_t facing) {
  Packet p{0x1B};
  Put32(p, serial);
  Put32(p, 0);
  Put16(p, body);
  Put16(p, x);
  Put16(p, y);
  // Widened with its sign, so -5 goes out as 0xFFFB.
  Put16(p, static_cast<uint16_t>(static_cast<int16_t>(z)));
  Put8(p, facing);
  Put8(p, 0);  // map-area key
  // The fields above fill 19 bytes; the rest up to 37 is zero.
  p.resize(37, 0);
  return p;
}

}  // namespace testshard
