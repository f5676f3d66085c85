/*
 * Holds the one party table and searches or empties its slots; a serial of 0 marks an empty slot.
 */
#include "world/party.h"

PartyMemberTable& Party() {
  static PartyMemberTable t;
  return t;
}

int IsPartyMember(const PartyMemberTable& table, uint32_t serial) {
  for (const auto& s : table.slots)
    if (s.serial != 0 && s.serial == serial) return 1;
  return 0;
}

// The leader's serial and the flags are kept.
void ClearPartyMembers(PartyMemberTable& table) {
  for (auto& s : table.slots) s = PartyMemberTable::Slot{};
}

void ResetPartyState() { Party() = PartyMemberTable{}; }
