#include "windows/pending_links_items.h"

#include <cstring>

#include "net/packet_lengths.h"
#include "world/dynamic_obj.h"
#include "world/world_actions.h"

int IsLayerHidden(int layer, const CDynamicObj* const* equipment) {
  if (!equipment) return 0;
  switch (layer) {
    case 3:
    case 4: return equipment[24] != nullptr;
    case 11: return equipment[22] != nullptr && equipment[22]->graphic == 8270;
    case 13:
    case 19: return equipment[22] != nullptr;
    default: return 0;
  }
}

CDrawItem* PickDrawItem(int x, int y, int) { return WorldActions().pickDrawItem(x, y); }

uint32_t& LastTargetSerial() {
  static uint32_t serial = 0;
  return serial;
}

uint8_t PacketReader::U8() {
  uint8_t v = 0;
  if (ok_ && !PacketGet8(packet_, offset_, v)) ok_ = false;
  return ok_ ? v : 0;
}

uint16_t PacketReader::U16() {
  uint16_t v = 0;
  if (ok_ && !PacketGet16(packet_, offset_, v)) ok_ = false;
  return ok_ ? v : 0;
}

uint32_t PacketReader::U32() {
  uint32_t v = 0;
  if (ok_ && !PacketGet32(packet_, offset_, v)) ok_ = false;
  return ok_ ? v : 0;
}

std::string PacketReader::Text(std::size_t width) {
  const uint8_t* field = nullptr;
  if (!ok_ || !PacketGetFixed(packet_, offset_, field, width)) {
    ok_ = false;
    return {};
  }
  const void* nul = std::memchr(field, 0, width);
  const std::size_t n = nul ? static_cast<std::size_t>(static_cast<const uint8_t*>(nul) - field) : width;
  return std::string(reinterpret_cast<const char*>(field), n);
}

void PacketReader::Skip(std::size_t count) {
  const uint8_t* ignored = nullptr;
  if (ok_ && !PacketGetFixed(packet_, offset_, ignored, count)) ok_ = false;
}

std::span<const uint8_t> PacketReader::Rest() const {
  if (!ok_ || packet_.empty()) return {};
  const std::size_t length = PacketLength(packet_);
  const std::size_t start = PacketHeaderSize(packet_[0]) + offset_;
  if (start >= length) return {};
  return packet_.subspan(start, length - start);
}
