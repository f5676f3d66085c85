#pragma once
// The client's sub-commands of the extended-command packet 0xBF that the windows send: the party
// commands (sub-command 6), the wrestling moves (9 disarm, 10 stun, no fields) and closing a status
// bar (sub-command 12). A party text goes as UTF-16 code units, high byte first, with its 0 unit;
// it is cut to what the server's 248-byte buffer takes: 120 units for the whole party, 118 for one
// member. The senders do nothing without a main connection.
#include <cstddef>
#include <cstdint>

constexpr std::size_t kPartyMessageUnits = 120;
constexpr std::size_t kPartyPrivateUnits = 118;

void SendPartyAddMember(uint32_t serial);     // 0: the server asks for a target
void SendPartyRemoveMember(uint32_t serial);  // the player's own serial leaves the party
void SendPartyPrivateMessage(uint32_t member, const char16_t* text);
void SendPartyMessage(const char16_t* text);
void SendPartyCanLoot(uint8_t canLoot);
// Accepts the inviting leader's invitation, then sends the current can-loot flag.
void SendPartyAccept(uint32_t leader, uint8_t canLoot);
void SendPartyDecline(uint32_t leader);
// The wrestling moves the macros ask for.
void SendWrestleDisarm();
void SendWrestleStun();
// The last window that shows a mobile's state closed.
void SendCloseStatus(uint32_t serial);
