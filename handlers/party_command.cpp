/*
 * Turns the server's party packet into changes of the party table and of the windows that show it.
 * ReadPartyCommand only parses, into a PartyCommandRecord, and HandlePartyCommand acts on that
 * record. A new member list, and a member leaving a party that goes on, both refill the slots from
 * the serials sent and then set the leadership flag, which is worked out from slot 0. Slot 0 is
 * therefore the leader's place, and a party line takes its sender's name from the same slots.
 */
#include "handlers/party_command.h"

#include <algorithm>
#include <cstdio>

#include "core/app.h"
#include "core/system_message.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "net/packet_reader.h"
#include "net/world_packets.h"
#include "social/party_windows.h"
#include "windows/item_actions.h"
#include "windows/status_gump.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/party.h"
#include "world/player_object.h"

namespace {

// Caps both the serials read from a packet and the slots filled from them, so ShowMember's index
// stays from 0 to 9.
constexpr std::size_t kPartySlots = 10;
constexpr const char* kNotOnline = "<Not Online>";

void SetSlotName(PartyMemberTable::Slot& slot, const char* name) {
  std::snprintf(slot.name, sizeof slot.name, "%s", name);
}

void RequestStatus(uint32_t serial) {
  PacketBuffer p;
  BuildStatusRequest(p, kStatusRequestStatus, serial);
  SendWindowPacket(p);
}

// Every status bar of the mobile closes.
void CloseStatusBarsOf(uint32_t serial) {
  CGumpManager::CloseGumpsWhere([serial](CGump* g) {
    return g->IsStatusGump() && static_cast<CStatusGump*>(g)->Serial() == serial;
  });
}

// A member's bar: the party buttons on an open one, a new party bar in the two columns of party
// bars (five to a column) when none is open; an unknown mobile is "<Not Online>" until its status
// comes. A status request goes for every member.
void ShowMember(std::size_t slot, uint32_t serial) {
  PartyMemberTable::Slot& s = Party().slots[slot];
  s.serial = serial;
  CMobile* mobile = GetMobileBySerial(serial);
  CStatusGump* bar = mobile ? FindStatusBar(mobile) : nullptr;
  if (bar) {
    bar->AddPartyButtons();
  } else if (mobile) {
    auto* b = new CStatusGump(mobile, true);
    // Slot 7 gives column 1, row 2: the bar stands one bar width across and two bar heights down.
    const int column = static_cast<int>(slot / 5), row = static_cast<int>(slot % 5);
    b->x = column * b->width;
    b->y = row * b->height;
    b->AddGump(nullptr);
    b->MoveGump(-1, -1, true, nullptr, true);
  } else if (!mobile) {
    SetSlotName(s, kNotOnline);
  }
  RequestStatus(serial);
}

bool PlayerLeads() {
  const CPlayerMobile* p = ThePlayer();
  return p && Party().slots[0].serial == p->serial;
}

void FillMembers(const std::vector<uint32_t>& serials) {
  // The old slots are cleared first, so a list shorter than the last one leaves no former member
  // behind.
  ClearPartyMembers(Party());
  for (std::size_t i = 0; i < serials.size() && i < kPartySlots; ++i) ShowMember(i, serials[i]);
}

void SetLeadership(bool leads) {
  Party().isLeader = leads ? 1 : 0;
  PartyLeadershipChanged(leads);
}

void MemberLeft(const PartyCommandRecord& c) {
  const CPlayerMobile* player = ThePlayer();
  // Slot 0 is compared before the table is cleared, while it still names the old leader. The party
  // ends here when the leader or the player is the one removed; anyone else leaving only shrinks
  // it.
  const bool partyOver = c.removed == Party().slots[0].serial || (player && c.removed == player->serial);
  if (partyOver) {
    ClearPartyMembers(Party());
    for (uint32_t serial : c.serials) CloseStatusBarsOf(serial);
    SetLeadership(true);
    return;
  }
  CloseStatusBarsOf(c.removed);
  FillMembers(c.serials);
  SetLeadership(PlayerLeads());
}

// "[name]: text" for a member; a line from someone outside the party shows nothing.
void PartyLine(const PartyCommandRecord& c) {
  const PartyMemberTable::Slot* from = nullptr;
  // A serial of 0 marks an empty slot and is skipped, so a line sent with serial 0 matches no one.
  for (const PartyMemberTable::Slot& s : Party().slots)
    if (s.serial != 0 && s.serial == c.serial) from = &s;
  if (!from) return;
  std::u16string line = u"[";
  // Where char is signed, the cast keeps a byte of 0x80 or above from widening as a negative
  // number: 0xE9 becomes U+00E9.
  for (const char* p = from->name; *p && p < from->name + sizeof from->name; ++p)
    line.push_back(static_cast<unsigned char>(*p));
  line += u"]: ";
  line += c.text;
  PartyChatLine(line);
  ShowUnicodeSystemMessage(CApp::Instance().partyMessageHue, 3, line.c_str(), nullptr);
}

}  // namespace

bool ReadPartyCommand(PacketBytes packet, PartyCommandRecord& out) {
  out = PartyCommandRecord{};
  PacketReader r(packet);
  r.U16();  // the sub-command
  out.command = r.U8();
  if (!r.ok()) return false;
  auto readSerials = [&](std::size_t count) {
    // A count of 12 with all its serials present keeps ten and leaves two unread.
    for (std::size_t i = 0; i < count && out.serials.size() < kPartySlots; ++i) {
      const uint32_t s = r.U32();
      if (!r.ok()) break;
      out.serials.push_back(s);
    }
  };
  switch (out.command) {
    case 1: {
      const uint8_t count = r.U8();
      if (!r.ok()) return false;
      readSerials(count);
      return true;
    }
    case 2: {
      const uint8_t count = r.U8();
      out.removed = r.U32();
      if (!r.ok()) return false;
      readSerials(count);
      return true;
    }
    case 3:
    case 4:
    case 5: {
      out.serial = r.U32();
      if (!r.ok()) return false;
      while (out.text.size() < kPartyLineUnits) {
        const uint16_t unit = r.U16();
        if (!r.ok() || unit == 0) break;
        out.text.push_back(static_cast<char16_t>(unit));
      }
      return true;
    }
    case 7:
      out.serial = r.U32();
      return r.ok();
    default:
      return false;
  }
}

void HandlePartyCommand(const PartyCommandRecord& c) {
  switch (c.command) {
    case 1:
      FillMembers(c.serials);
      SetLeadership(PlayerLeads());
      break;
    case 2:
      MemberLeft(c);
      break;
    case 3:
    case 4:
    case 5:
      PartyLine(c);
      break;
    case 7:
      // An invitation is only recorded, with its sender; the slots and the leadership flag stay as
      // they are.
      Party().leaderSerial = c.serial;
      Party().invited = 1;
      break;
    default:
      break;
  }
}
