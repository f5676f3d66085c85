#pragma once
// The party sub-command of the extended command (0xBF 6) from the server: the member list (1), a
// member leaving (2), a party line (3 private, 4 public, 5 other) and an invitation (7). The reader
// is pure; the handler fills the party table and tells the status bars, the manifest, the party
// chat window and the system column.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/packet_codec.h"

// The longest party line kept.
constexpr std::size_t kPartyLineUnits = 2047;

struct PartyCommandRecord {
  uint8_t command = 0;
  std::vector<uint32_t> serials;  // 1: the members, leader first; 2: the members that stay
  uint32_t removed = 0;           // 2
  uint32_t serial = 0;            // 3, 4, 5: the sender; 7: the inviting leader
  std::u16string text;            // 3, 4, 5
};

// The packet is the whole 0xBF. False for a command this client does not take, or one cut before
// its fixed fields; at most ten serials are kept, and only whole ones; a line ends at its 0 unit,
// at the packet's end or after 2,047 units.
bool ReadPartyCommand(PacketBytes packet, PartyCommandRecord& out);
void HandlePartyCommand(const PartyCommandRecord& command);
