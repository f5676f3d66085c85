#pragma once
// Builders of the login and character packets. Each writes one whole packet into the caller's
// buffer; the caller sends it.
#include <cstddef>
#include <cstdint>

#include "net/packet_codec.h"

constexpr uint32_t kPacketMarker = 0xEDEDEDEDu;  // opens 0x00, 0x34 and 0x5D
constexpr uint32_t kNoObjectSerial = 0xFFFFFFFFu;

// The 30-byte character-login record of 0x00 and 0x5D.
struct CharacterLoginRecord {
  uint8_t serverFileChoice = 0;  // byte 9
  uint32_t loginCounter = 0;     // bytes 10..13
  uint8_t professionCode = 0;    // byte 14 (0x00 only)
};
// The profession code of a profession choice: 2 for choice 3, 1 for 4, 3 for 18, else 0.
uint8_t ProfessionCode(int professionChoice);

struct NewCharacter {
  const char* name = "";
  bool female = false;
  uint8_t strength = 10, dexterity = 10, intelligence = 10;
  uint8_t skill[3] = {}, skillValue[3] = {};
  uint16_t skinHue = 0, hairStyle = 0, hairHue = 0, facialHairStyle = 0, facialHairHue = 0;
  uint8_t serverIndex = 0;        // low byte of the server index last chosen
  uint8_t startLocation = 255;    // 255 when none was chosen
  uint32_t slot = 0;
  uint32_t localAddress = 0;
  uint16_t shirtHue = 0, pantsHue = 0;
};

// The HWProfile survey in its wire order.
struct HardwareProfileRecord {
  uint8_t processorType = 0;
  uint16_t processorClock = 0;
  uint8_t nProcessors = 0;
  const char* szVideoCardDescrip1 = "";
  const char* szVideoCardDescrip2 = "";
  const char* szModemManufacturer = "";
  const char* szModemDescrip = "";
  uint16_t totalRAMInMB = 0;
  uint16_t largestPartitionInMB = 0;
  int32_t timeZoneBias = 0;
};

void BuildAccountLogin(PacketBuffer& p, const char* account, const char* password, uint8_t nextLoginKey);
void BuildIgrAccountLogin(PacketBuffer& p, const char* account, const char* password, uint8_t nextLoginKey,
                          const char* igrId);
void BuildSelectServer(PacketBuffer& p, uint16_t serverIndex);
void BuildGameLogin(PacketBuffer& p, uint32_t loginKey, const char* account, const char* password);
void BuildSelectCharacter(PacketBuffer& p, const char* name, const CharacterLoginRecord& record, uint32_t slot,
                          uint32_t localAddress);
// A female character's facial-hair style goes out as 0.
void BuildCreateCharacter(PacketBuffer& p, const NewCharacter& c, const CharacterLoginRecord& record);
void BuildDeleteCharacter(PacketBuffer& p, const char* password, uint32_t slot, uint32_t localAddress);
void BuildLogoutRequest(PacketBuffer& p);
void BuildHardwareProfile(PacketBuffer& p, const HardwareProfileRecord& hw);
// These two build nothing and answer false unless the server-stored files are enabled.
bool BuildConfigFile(PacketBuffer& p, bool serverFilesEnabled, uint8_t slot, const uint8_t* compressed,
                     std::size_t count);
bool BuildLogoutOk(PacketBuffer& p, bool serverFilesEnabled);
