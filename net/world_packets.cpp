/*
 * Fills the caller's PacketBuffer with one request per builder: the packet id first, then the
 * fields in wire order. Most builders go through SerialPacket for the id and a first 32-bit value,
 * then append the rest. The order and width of the Put calls are the message layout. Values go in
 * unchecked, and sending is left to the caller.
 */
#include "net/world_packets.h"

void BuildWalkRequest(PacketBuffer& p, uint8_t direction, uint8_t sequence, uint32_t walkKey) {
  PacketBegin(p, 0x02);
  PacketPut8(p, direction);
  PacketPut8(p, sequence);
  PacketPut32(p, walkKey);
}

void BuildResyncRequest(PacketBuffer& p) {
  PacketBegin(p, 0x22);
  PacketPut8(p, 0);
  PacketPut8(p, 0);
}

namespace {
// Starts the packet, so it must be a builder's first call; further fields are appended behind the
// value.
void SerialPacket(PacketBuffer& p, uint8_t id, uint32_t serial) {
  PacketBegin(p, id);
  PacketPut32(p, serial);
}
}  // namespace

void BuildAttackRequest(PacketBuffer& p, uint32_t target) { SerialPacket(p, 0x05, target); }
void BuildDoubleClick(PacketBuffer& p, uint32_t serial) { SerialPacket(p, 0x06, serial); }
void BuildSingleClick(PacketBuffer& p, uint32_t serial) { SerialPacket(p, 0x09, serial); }

void BuildPickUpItem(PacketBuffer& p, uint32_t serial, uint16_t amount) {
  SerialPacket(p, 0x07, serial);
  PacketPut16(p, amount);
}

void BuildDropItem(PacketBuffer& p, uint32_t item, uint16_t x, uint16_t y, uint8_t z, uint32_t container) {
  SerialPacket(p, 0x08, item);
  PacketPut16(p, x);
  PacketPut16(p, y);
  PacketPut8(p, z);
  PacketPut32(p, container);
}

void BuildDropItemOnGround(PacketBuffer& p, uint32_t item, uint16_t x, uint16_t y, uint8_t z) {
  BuildDropItem(p, item, x, y, z, kNoObjectSerial);
}

void BuildDropItemOnObject(PacketBuffer& p, uint32_t item, uint32_t target) {
  BuildDropItem(p, item, 0xFFFF, 0xFFFF, 0, target);
}

void BuildEquipRequest(PacketBuffer& p, uint32_t item, uint8_t layer, uint32_t mobile) {
  SerialPacket(p, 0x13, item);
  PacketPut8(p, layer);
  PacketPut32(p, mobile);
}

void BuildStatusRequest(PacketBuffer& p, uint8_t kind, uint32_t serial) {
  // The first 32-bit field here is the constant kPacketMarker; the serial follows after kind.
  SerialPacket(p, 0x34, kPacketMarker);
  PacketPut8(p, kind);
  PacketPut32(p, serial);
}

void BuildRenameMobile(PacketBuffer& p, uint32_t serial, const char* name) {
  SerialPacket(p, 0x75, serial);
  PacketPutFixedText(p, name, 30);
}

void BuildNameRequest(PacketBuffer& p, uint32_t serial) { SerialPacket(p, 0x98, serial); }

void BuildMapBlockReport(PacketBuffer& p, uint32_t blockNumber, const uint8_t* block) {
  SerialPacket(p, 0xC5, blockNumber);
  PacketPut16(p, 0);
  uint8_t zero[196] = {};
  // With a null block the field is 196 zero bytes, so the packet keeps its length; a given block
  // must have 196 readable bytes.
  PacketPutBytes(p, block ? block : zero, 196);
}

void BuildObjectHelpRequest(PacketBuffer& p, uint32_t serial, uint8_t languageNumber, const char* languageCode) {
  SerialPacket(p, 0xB6, serial);
  PacketPut8(p, languageNumber);
  PacketPutFixedText(p, languageCode, 3);
}
