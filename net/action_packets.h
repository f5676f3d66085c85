#pragma once
// Builders of the game action packets.
#include <cstdint>

#include "net/packet_codec.h"

void BuildTextCommand(PacketBuffer& p, uint8_t kind, const char* text);
void BuildDeathChoice(PacketBuffer& p, uint8_t value);
// fightingStyle: the three bytes last set by the server.
void BuildWarMode(PacketBuffer& p, uint8_t war, const uint8_t fightingStyle[3]);
void BuildPing(PacketBuffer& p, uint8_t value);
void BuildSkillLock(PacketBuffer& p, uint16_t skill, uint8_t lockState);
void BuildHelpRequest(PacketBuffer& p, uint8_t kind, const char* text);
// direction: 1 next, 0 previous.
void BuildTipRequest(PacketBuffer& p, uint16_t tip, uint8_t direction);
void BuildMessengerId(PacketBuffer& p, uint32_t serial);
void BuildUpdateRange(PacketBuffer& p, uint8_t range);            // 0xC8
void BuildClientVersion(PacketBuffer& p, const char* version);   // 0xBD
void BuildAssistVersion(PacketBuffer& p, uint32_t echoed, const char* version);  // 0xBE
