/*
 * Builds the client's extended sub-commands, each in a local buffer that is filled in wire order
 * and handed to Send. BuildExtendedCommand comes first, and the party packets add a command byte
 * before their own fields.
 */
#include "net/extended_senders.h"

#include "net/network.h"
#include "net/window_packets.h"

namespace {

constexpr uint16_t kPartySubCommand = 6;
constexpr uint16_t kWrestleDisarmSubCommand = 9;
constexpr uint16_t kWrestleStunSubCommand = 10;
constexpr uint16_t kCloseStatusSubCommand = 12;

enum PartyCommand : uint8_t { kAdd = 1, kRemove = 2, kPrivate = 3, kPublic = 4, kCanLoot = 6, kAccept = 8,
                              kDecline = 9 };

// The packet is already built when the connection is tested; without one it is dropped silently.
void Send(const PacketBuffer& p) {
  if (NetMainConnection()) SendPacket(p);
}

void BeginParty(PacketBuffer& p, uint8_t command) {
  BuildExtendedCommand(p, kPartySubCommand);
  PacketPut8(p, command);
}

// The limit leaves out the closing 0 unit: 130 units with a limit of 120 go out as 120 units and
// the 0, 242 bytes. Null or empty text sends the 0 unit alone.
void PutPartyText(PacketBuffer& p, const char16_t* text, std::size_t limit) {
  std::size_t n = 0;
  while (text && n < limit && text[n]) ++n;
  if (n) PacketPutUnicodeBE(p, text, n);
  PacketPut16(p, 0);
}

void SendPartySerial(uint8_t command, uint32_t serial) {
  PacketBuffer p;
  BeginParty(p, command);
  PacketPut32(p, serial);
  Send(p);
}

}  // namespace

void SendPartyAddMember(uint32_t serial) { SendPartySerial(kAdd, serial); }
void SendPartyRemoveMember(uint32_t serial) { SendPartySerial(kRemove, serial); }
void SendPartyDecline(uint32_t leader) { SendPartySerial(kDecline, leader); }

void SendPartyPrivateMessage(uint32_t member, const char16_t* text) {
  PacketBuffer p;
  BeginParty(p, kPrivate);
  PacketPut32(p, member);
  // The member serial takes the room of two units, hence the lower limit: 4 + 236 + 2 bytes equal
  // the 240 + 2 of a party message.
  PutPartyText(p, text, kPartyPrivateUnits);
  Send(p);
}

void SendPartyMessage(const char16_t* text) {
  PacketBuffer p;
  BeginParty(p, kPublic);
  PutPartyText(p, text, kPartyMessageUnits);
  Send(p);
}

void SendPartyCanLoot(uint8_t canLoot) {
  PacketBuffer p;
  BeginParty(p, kCanLoot);
  PacketPut8(p, canLoot);
  Send(p);
}

void SendPartyAccept(uint32_t leader, uint8_t canLoot) {
  SendPartySerial(kAccept, leader);
  SendPartyCanLoot(canLoot);
}

void SendWrestleDisarm() {
  PacketBuffer p;
  BuildExtendedCommand(p, kWrestleDisarmSubCommand);
  Send(p);
}

void SendWrestleStun() {
  PacketBuffer p;
  BuildExtendedCommand(p, kWrestleStunSubCommand);
  Send(p);
}

void SendCloseStatus(uint32_t serial) {
  PacketBuffer p;
  BuildExtendedCommand(p, kCloseStatusSubCommand);
  PacketPut32(p, serial);
  Send(p);
}
