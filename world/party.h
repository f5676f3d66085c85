#pragma once
// The party member table.
#include <cstdint>

struct PartyMemberTable {
  struct Slot {
    uint32_t serial = 0;
    char name[32] = {};
  };
  Slot slots[10];
  uint32_t leaderSerial = 0;
  // Alone, the player lets party members loot the corpse, and leads (so may invite).
  uint8_t canLoot = 1;
  uint8_t isLeader = 1;
  // An invitation arrived and is neither accepted nor declined yet.
  uint8_t invited = 0;
};

PartyMemberTable& Party();
int IsPartyMember(const PartyMemberTable& table, uint32_t serial);
void ClearPartyMembers(PartyMemberTable& table);
// The table as at program start: no members, no invitation, can loot and leader 1.
void ResetPartyState();
