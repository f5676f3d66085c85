#pragma once
// The world-editing server's packets, the map-block check switch and the packets the client reads
// and ignores in play. Only in edit mode (an "EditServer" is configured) do tile data, art, multi
// and skill entries reach the data files, and only whole: a tile-data group of exactly its 32
// records inside its part of "tiledata.mul", an art entry whole as its header says, multi and skill
// ids inside their files. Every other edit packet is read and has no effect.
#include <cstdint>
#include <vector>

#include "net/packet_codec.h"

void HandleEditPacket3E(PacketBytes packet);
void HandleEditStaticsBlock(PacketBytes packet);
void HandleEditMapBlock(PacketBytes packet);
void HandleEditTileData(PacketBytes packet);
void HandleEditArt(PacketBytes packet);
void HandleEditPacket43(PacketBytes packet);
void HandleEditPacket44(PacketBytes packet);
void HandleEditNotice(PacketBytes packet);
void HandleEditRegion(PacketBytes packet);
void HandleEditMultiData(PacketBytes packet);
void HandleEditSkillData(PacketBytes packet);
void HandleMapCheckEnable(PacketBytes packet);
void HandlePacket69(PacketBytes packet);
void HandlePing(PacketBytes packet);
void HandlePacketC9(PacketBytes packet);

constexpr uint32_t kMultiIdLimit = 0x4000;

// A tile-data group of the wire (big-endian header and records) in the file's byte order; empty
// when the bytes are not exactly one whole group of that part (land below group 512, items from
// 512 to 1023).
std::vector<uint8_t> TileDataGroupToFileOrder(uint32_t group, const uint8_t* wire, std::size_t size);
