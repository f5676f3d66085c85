#pragma once
// The packet-length table: the total length of every packet id 0x00..0xD4, or the variable mark.
// A variable packet carries its total length big-endian in bytes 1 and 2.
#include <cstdint>

constexpr uint16_t kVariablePacketLength = 0x8000;
constexpr unsigned kPacketIdCount = 0xD5;

// The table entry of an id; 0 for ids of 0xD5 and above (not in the table).
uint16_t PacketTableLength(uint8_t id);
inline bool PacketIdKnown(uint8_t id) { return id < kPacketIdCount; }
inline bool PacketIsVariable(uint8_t id) { return PacketTableLength(id) == kVariablePacketLength; }
// Bytes before the first field: 3 for a variable packet, 1 for a fixed one, 0 for unknown ids.
inline unsigned PacketHeaderSize(uint8_t id) {
  return !PacketIdKnown(id) ? 0u : PacketIsVariable(id) ? 3u : 1u;
}
