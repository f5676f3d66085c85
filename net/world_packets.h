#pragma once
// Builders of the world and object packets.
#include <cstdint>

#include "net/login_packets.h"
#include "net/packet_codec.h"

constexpr uint8_t kStatusRequestStatus = 4;
constexpr uint8_t kStatusRequestSkills = 5;

void BuildWalkRequest(PacketBuffer& p, uint8_t direction, uint8_t sequence, uint32_t walkKey);
void BuildResyncRequest(PacketBuffer& p);
void BuildAttackRequest(PacketBuffer& p, uint32_t target);
void BuildDoubleClick(PacketBuffer& p, uint32_t serial);
void BuildSingleClick(PacketBuffer& p, uint32_t serial);
void BuildPickUpItem(PacketBuffer& p, uint32_t serial, uint16_t amount);
void BuildDropItem(PacketBuffer& p, uint32_t item, uint16_t x, uint16_t y, uint8_t z, uint32_t container);
// On the ground: the cell and height; the container is "no object".
void BuildDropItemOnGround(PacketBuffer& p, uint32_t item, uint16_t x, uint16_t y, uint8_t z);
// Onto an object or into a container without a position: x = y = 0xFFFF, z = 0.
void BuildDropItemOnObject(PacketBuffer& p, uint32_t item, uint32_t target);
void BuildEquipRequest(PacketBuffer& p, uint32_t item, uint8_t layer, uint32_t mobile);
void BuildStatusRequest(PacketBuffer& p, uint8_t kind, uint32_t serial);
void BuildRenameMobile(PacketBuffer& p, uint32_t serial, const char* name);
void BuildNameRequest(PacketBuffer& p, uint32_t serial);
// block: the 196-byte map block as held in memory.
void BuildMapBlockReport(PacketBuffer& p, uint32_t blockNumber, const uint8_t* block);
// languageCode: the user's three-letter language code.
void BuildObjectHelpRequest(PacketBuffer& p, uint32_t serial, uint8_t languageNumber, const char* languageCode);
