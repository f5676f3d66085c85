// The shard's party: the player invites by target (Mirela, the partner, always accepts) or accepts
// Mirela's invitation ("party invite"); party lines are answered by Mirela; a kick or the player's
// leaving ends the party (a party of one is none). Words bring what a bigger shard would send: a
// list of twelve, lines of each kind, a line from a stranger, the leader's leaving.
#include <algorithm>
#include <string>

#include "tools/testshard/lib/item_world.h"
#include "tools/testshard/lib/packet_writer.h"
#include "tools/testshard/lib/social_script.h"

namespace testshard {

using items::kPartner;

namespace {

// This serial lies outside the ones "party twelve" makes up (0xF20 to 0xF29), so the stranger
// never turns up in a member list.
constexpr uint32_t kStranger = 0x00000F99u;

// Starts a variable 0xBF packet: id, two length bytes, the subcommand 6 and the party command at
// offset 5. The arguments begin at offset 6, and the length stays 0 until Done() fills it in.
PacketWriter PartyPacket(uint8_t command) {
  PacketWriter w(0xBF, true);
  w.U16(6).U8(command);
  return w;
}

Packet PartyLine(uint8_t kind, uint32_t sender, const std::u16string& text) {
  return PartyPacket(kind).U32(sender).Units(text, true).Done();
}

}  // namespace

// The list is a count byte and the serials in party_ order, which puts the leader first.
void SocialScript::SendMembers(Connection& c) {
  PacketWriter w = PartyPacket(1);
  w.U8(static_cast<uint8_t>(party_.size()));
  for (uint32_t s : party_) w.U32(s);
  c.Queue(w.Done());
}

// The member list is written while party_ still holds it; clearing comes last.
void SocialScript::EndParty(Connection& c, uint32_t removed) {
  PacketWriter w = PartyPacket(2);
  w.U8(static_cast<uint8_t>(party_.size())).U32(removed);
  for (uint32_t s : party_) w.U32(s);
  c.Queue(w.Done());
  party_.clear();
}

bool SocialScript::HandleParty(Connection& c, const Packet& p) {
  // Offset 5 steps over the id, the length and the subcommand, so the first field read is the
  // party command.
  PacketFields f(p, 5);
  const uint8_t command = f.U8();
  switch (command) {
    case 1: {
      const uint32_t who = f.U32();
      log_.push_back("party add " + std::to_string(who));
      // A serial of 0 means the player has still to pick someone, so a target cursor goes out
      // under kInviteCursor. Any other serial is only logged.
      if (who != 0) break;
      c.Queue(PacketWriter(0x6C).U8(0).U32(kInviteCursor).U8(0).U32(0).U16(0).U16(0).U16(0).U16(0).Done());
      break;
    }
    case 2: {
      const uint32_t who = f.U32();
      log_.push_back("party remove " + std::to_string(who));
      if (std::find(party_.begin(), party_.end(), who) == party_.end()) break;
      // Two members or fewer cannot lose one and remain a party, and without the player there is
      // nothing left to track, so both cases end it.
      if (who == player_ || party_.size() <= 2) {
        EndParty(c, who == player_ ? player_ : party_[0]);
        break;
      }
      // The member is erased before the packet is built, so the count and list hold those who
      // remain: of twelve, eleven are sent.
      party_.erase(std::find(party_.begin(), party_.end(), who));
      PacketWriter w = PartyPacket(2);
      w.U8(static_cast<uint8_t>(party_.size())).U32(who);
      for (uint32_t s : party_) w.U32(s);
      c.Queue(w.Done());
      break;
    }
    case 3: {
      const uint32_t to = f.U32();
      // The text follows the six leading bytes and the four of the addressee's serial; a
      // party-wide line has no addressee and starts at 6.
      const std::u16string text = UnitsFrom(p, 10);
      log_.push_back("party tell " + std::to_string(to) + " " + Narrow(text));
      if (to == kPartner) c.Queue(PartyLine(3, kPartner, u"Psst, " + text));
      break;
    }
    case 4: {
      const std::u16string text = UnitsFrom(p, 6);
      log_.push_back("party say " + Narrow(text));
      // The player's own line comes back under the player's serial, ahead of the partner's reply.
      c.Queue(PartyLine(4, player_, text));
      if (std::find(party_.begin(), party_.end(), kPartner) != party_.end())
        c.Queue(PartyLine(4, kPartner, u"Agreed: " + text));
      break;
    }
    case 6:
      canLoot_ = f.U8();
      log_.push_back("party loot " + std::to_string(canLoot_));
      break;
    case 8: {
      const uint32_t leader = f.U32();
      log_.push_back("party accept " + std::to_string(leader));
      // Only the pending inviter can be accepted. The test for 0 is needed because invitedBy_ is 0
      // once an invitation is used up or declined, and a zero serial would match it.
      if (leader != invitedBy_ || leader == 0) break;
      party_ = {leader, player_};
      invitedBy_ = 0;
      SendMembers(c);
      break;
    }
    case 9:
      log_.push_back("party decline " + std::to_string(f.U32()));
      invitedBy_ = 0;
      break;
    default:
      log_.push_back("party command " + std::to_string(command));
      break;
  }
  return true;
}

bool SocialScript::PartyWord(Connection& c, const std::string& word) {
  if (word == "party invite") {
    invitedBy_ = kPartner;
    c.Queue(PartyPacket(7).U32(kPartner).Done());
  } else if (word == "party lines") {
    c.Queue(PartyLine(3, kPartner, u"Only you hear this."));
    c.Queue(PartyLine(4, kPartner, u"Hello, party!"));
    c.Queue(PartyLine(5, kPartner, u"A line of the fifth kind."));
  } else if (word == "party stranger") {
    c.Queue(PartyLine(4, kStranger, u"You should never see this."));
  } else if (word == "party twelve") {
    party_ = {kPartner, player_};
    // Ten made-up serials join the two real ones to make twelve.
    for (uint32_t i = 0; i < 10; ++i) party_.push_back(0x00000F20u + i);
    SendMembers(c);
  } else if (word == "party leader gone") {
    // Without a party the word still counts as known, but nothing is sent.
    if (party_.empty()) return true;
    const uint32_t leader = party_[0];
    party_.erase(party_.begin());
    PacketWriter w = PartyPacket(2);
    w.U8(static_cast<uint8_t>(party_.size())).U32(leader);
    for (uint32_t s : party_) w.U32(s);
    c.Queue(w.Done());
    party_.clear();
  } else {
    return false;
  }
  return true;
}

}  // namespace testshard
