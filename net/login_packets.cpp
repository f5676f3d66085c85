/*
 * Turns login and character data into packets, field by field in wire order. A builder starts the
 * packet with its id and appends fixed-width fields, so the order of the calls is the format:
 * moving one shifts what follows. The builders keep no state and send nothing. The two server-file
 * builders can decline and report that through their result.
 */
#include "net/login_packets.h"

namespace {

// Bytes that no field claims stay zero: 0 to 8 and 15 to 29. Select and create share this layout
// and differ only in byte 14.
void PutCharacterLoginRecord(PacketBuffer& p, const CharacterLoginRecord& r, bool withProfession) {
  uint8_t b[30] = {};
  b[9] = r.serverFileChoice;
  // The counter goes out high byte first whatever the machine's byte order: 0x01020304 becomes 01
  // 02 03 04 in bytes 10 to 13.
  b[10] = static_cast<uint8_t>(r.loginCounter >> 24);
  b[11] = static_cast<uint8_t>(r.loginCounter >> 16);
  b[12] = static_cast<uint8_t>(r.loginCounter >> 8);
  b[13] = static_cast<uint8_t>(r.loginCounter);
  b[14] = withProfession ? r.professionCode : 0;
  PacketPutBytes(p, b, sizeof b);
}

}  // namespace

uint8_t ProfessionCode(int choice) {
  switch (choice) {
    case 3: return 2;
    case 4: return 1;
    case 18: return 3;
    default: return 0;
  }
}

void BuildAccountLogin(PacketBuffer& p, const char* account, const char* password, uint8_t nextLoginKey) {
  PacketBegin(p, 0x80);
  PacketPutFixedText(p, account, 30);
  PacketPutFixedText(p, password, 30);
  PacketPut8(p, nextLoginKey);
}

void BuildIgrAccountLogin(PacketBuffer& p, const char* account, const char* password, uint8_t nextLoginKey,
                          const char* igrId) {
  PacketBegin(p, 0xCF);
  PacketPutFixedText(p, account, 30);
  PacketPutFixedText(p, password, 30);
  PacketPut8(p, nextLoginKey);
  // The first three fields match the ordinary account login; only the packet id and this trailing
  // 16-byte field differ.
  PacketPutFixedText(p, igrId, 16);
}

void BuildSelectServer(PacketBuffer& p, uint16_t serverIndex) {
  PacketBegin(p, 0xA0);
  PacketPut16(p, serverIndex);
}

void BuildGameLogin(PacketBuffer& p, uint32_t loginKey, const char* account, const char* password) {
  PacketBegin(p, 0x91);
  PacketPut32(p, loginKey);
  PacketPutFixedText(p, account, 30);
  PacketPutFixedText(p, password, 30);
}

void BuildSelectCharacter(PacketBuffer& p, const char* name, const CharacterLoginRecord& record, uint32_t slot,
                          uint32_t localAddress) {
  PacketBegin(p, 0x5D);
  PacketPut32(p, kPacketMarker);
  PacketPutFixedText(p, name, 30);
  // False keeps byte 14 zero even when the caller's record carries a profession code.
  PutCharacterLoginRecord(p, record, false);
  PacketPut32(p, slot);
  PacketPut32(p, localAddress);
}

void BuildCreateCharacter(PacketBuffer& p, const NewCharacter& c, const CharacterLoginRecord& record) {
  PacketBegin(p, 0x00);
  PacketPut32(p, kPacketMarker);
  PacketPut16(p, 0xFFFF);
  PacketPut16(p, 0xFFFF);
  PacketPut8(p, 0);
  PacketPutFixedText(p, c.name, 30);
  PutCharacterLoginRecord(p, record, true);
  PacketPut8(p, c.female ? 1 : 0);
  PacketPut8(p, c.strength);
  PacketPut8(p, c.dexterity);
  PacketPut8(p, c.intelligence);
  // Each skill is followed directly by its own value, so the six bytes are three pairs, not two
  // separate arrays.
  for (int i = 0; i < 3; ++i) {
    PacketPut8(p, c.skill[i]);
    PacketPut8(p, c.skillValue[i]);
  }
  PacketPut16(p, c.skinHue);
  PacketPut16(p, c.hairStyle);
  PacketPut16(p, c.hairHue);
  PacketPut16(p, c.female ? 0 : c.facialHairStyle);
  PacketPut16(p, c.facialHairHue);
  PacketPut8(p, c.serverIndex);
  PacketPut8(p, c.startLocation);
  PacketPut32(p, c.slot);
  PacketPut32(p, c.localAddress);
  PacketPut16(p, c.shirtHue);
  PacketPut16(p, c.pantsHue);
}

void BuildDeleteCharacter(PacketBuffer& p, const char* password, uint32_t slot, uint32_t localAddress) {
  PacketBegin(p, 0x83);
  PacketPutFixedText(p, password, 30);
  PacketPut32(p, slot);
  PacketPut32(p, localAddress);
}

void BuildLogoutRequest(PacketBuffer& p) {
  PacketBegin(p, 0x01);
  PacketPut32(p, kNoObjectSerial);
}

void BuildHardwareProfile(PacketBuffer& p, const HardwareProfileRecord& hw) {
  PacketBegin(p, 0xA4);
  PacketPut8(p, hw.processorType);
  PacketPut16(p, hw.processorClock);
  PacketPut8(p, hw.nProcessors);
  PacketPutFixedText(p, hw.szVideoCardDescrip1, 32);
  PacketPutFixedText(p, hw.szVideoCardDescrip2, 32);
  PacketPutFixedText(p, hw.szModemManufacturer, 32);
  PacketPutFixedText(p, hw.szModemDescrip, 32);
  PacketPut16(p, hw.totalRAMInMB);
  PacketPut16(p, hw.largestPartitionInMB);
  // The bias is signed and keeps its bit pattern in the cast: -60 goes out as 0xFFFFFFC4.
  PacketPut32(p, static_cast<uint32_t>(hw.timeZoneBias));
  PacketPut32(p, 0);
  PacketPut32(p, 0);
}

bool BuildConfigFile(PacketBuffer& p, bool serverFilesEnabled, uint8_t slot, const uint8_t* compressed,
                     std::size_t count) {
  // Returning before PacketBegin leaves the caller's buffer as it was, so a false answer means
  // there is no packet to send.
  if (!serverFilesEnabled) return false;
  PacketBegin(p, 0xD0);
  PacketPut8(p, slot);
  PacketPutBytes(p, compressed, count);
  // The compressed data has no fixed length and may not fit the buffer; false then tells the
  // caller not to send the cut packet.
  return !p.overflowed();
}

bool BuildLogoutOk(PacketBuffer& p, bool serverFilesEnabled) {
  if (!serverFilesEnabled) return false;
  PacketBegin(p, 0xD1);
  PacketPut8(p, 1);
  return true;
}
