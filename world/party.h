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
  uint8_t canLoot = 0;
  uint8_t isLeader = 0;
  // An invitation arrived and is neither accepted nor declined yet.
  uint8_t invited = 0;
};

PartyMemberTable& Party();
int IsPartyMember(const PartyMemberTable& table, uint32_t serial);
void ClearPartyMembers(PartyMemberTable& table);
void ResetPartyState();
