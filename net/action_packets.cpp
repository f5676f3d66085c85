/*
 * Writes the fields of client packets into a caller's PacketBuffer and sends nothing itself. Each
 * builder calls PacketBegin with the packet's number and then puts its fields one after another.
 * The order of those calls is the order on the wire, so it must match what the server reads.
 */
#include "net/action_packets.h"

void BuildTextCommand(PacketBuffer& p, uint8_t kind, const char* text) {
  PacketBegin(p, 0x12);
  PacketPut8(p, kind);
  PacketPutText(p, text);
}

void BuildDeathChoice(PacketBuffer& p, uint8_t value) {
  PacketBegin(p, 0x2C);
  PacketPut8(p, value);
}

void BuildWarMode(PacketBuffer& p, uint8_t war, const uint8_t fightingStyle[3]) {
  PacketBegin(p, 0x72);
  PacketPut8(p, war);
  // A null style still sends three bytes, all zero, so the packet keeps its length.
  uint8_t none[3] = {};
  PacketPutBytes(p, fightingStyle ? fightingStyle : none, 3);
}

void BuildPing(PacketBuffer& p, uint8_t value) {
  PacketBegin(p, 0x73);
  PacketPut8(p, value);
}

void BuildSkillLock(PacketBuffer& p, uint16_t skill, uint8_t lockState) {
  PacketBegin(p, 0x3A);
  PacketPut16(p, skill);
  PacketPut8(p, lockState);
}

void BuildHelpRequest(PacketBuffer& p, uint8_t kind, const char* text) {
  PacketBegin(p, 0x9B);
  PacketPut8(p, kind);
  // Takes 256 bytes whatever the text's length, unlike the text in BuildTextCommand.
  PacketPutFixedText(p, text, 256);
}

void BuildTipRequest(PacketBuffer& p, uint16_t tip, uint8_t direction) {
  PacketBegin(p, 0xA7);
  PacketPut16(p, tip);
  PacketPut8(p, direction);
}

void BuildMessengerId(PacketBuffer& p, uint32_t serial) {
  PacketBegin(p, 0xBB);
  // The serial fills two successive fields.
  PacketPut32(p, serial);
  PacketPut32(p, serial);
}

void BuildUpdateRange(PacketBuffer& p, uint8_t range) {
  PacketBegin(p, 0xC8);
  PacketPut8(p, range);
}

void BuildClientVersion(PacketBuffer& p, const char* version) {
  PacketBegin(p, 0xBD);
  PacketPutText(p, version);
}

void BuildAssistVersion(PacketBuffer& p, uint32_t echoed, const char* version) {
  PacketBegin(p, 0xBE);
  PacketPut32(p, echoed);
  PacketPutText(p, version);
}
