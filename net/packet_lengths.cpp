#include "net/packet_lengths.h"

namespace {
constexpr uint16_t kVar = kVariablePacketLength;
// Total length of every packet id, id byte included; kVar for the variable ones.
constexpr uint16_t kLengths[kPacketIdCount] = {
    /* 0x00 */ 104, 5, 7, kVar, 2, 5, 5, 7, 14, 5, 11, 266, kVar, 3, kVar, 61,
    /* 0x10 */ 215, kVar, kVar, 10, 6, 9, 1, kVar, kVar, kVar, kVar, 37, kVar, 5, 4, 8,
    /* 0x20 */ 19, 8, 3, 26, 7, 20, 5, 2, 5, 1, 5, 2, 2, 17, 15, 10,
    /* 0x30 */ 5, 1, 2, 2, 10, 653, kVar, 8, 7, 9, kVar, kVar, kVar, 2, 37, kVar,
    /* 0x40 */ 201, kVar, kVar, 553, 713, 5, kVar, 11, 73, 93, 5, 9, kVar, kVar, 6, 2,
    /* 0x50 */ kVar, kVar, kVar, 2, 12, 1, 11, 110, 106, kVar, kVar, 4, 2, 73, kVar, 49,
    /* 0x60 */ 5, 9, 15, 13, 1, 4, kVar, 21, kVar, kVar, 3, 9, 19, 3, 14, kVar,
    /* 0x70 */ 28, kVar, 5, 2, kVar, 35, 16, 17, kVar, 9, kVar, 2, kVar, 13, 2, kVar,
    /* 0x80 */ 62, kVar, 2, 39, 69, 2, kVar, kVar, 66, kVar, kVar, kVar, 11, kVar, kVar, kVar,
    /* 0x90 */ 19, 65, kVar, 99, kVar, 9, kVar, 2, kVar, 26, kVar, 258, 309, 51, kVar, kVar,
    /* 0xA0 */ 3, 9, 9, 9, 149, kVar, kVar, 4, kVar, kVar, 5, kVar, kVar, kVar, kVar, 13,
    /* 0xB0 */ kVar, kVar, kVar, kVar, kVar, 64, 9, kVar, kVar, 3, 6, 9, 3, kVar, kVar, kVar,
    /* 0xC0 */ 36, kVar, kVar, kVar, 6, 203, 1, 49, 2, 6, 6, 7, kVar, 1, kVar, 78,
    /* 0xD0 */ kVar, 2, 25, kVar, kVar,
};
}  // namespace

uint16_t PacketTableLength(uint8_t id) { return id < kPacketIdCount ? kLengths[id] : 0; }
