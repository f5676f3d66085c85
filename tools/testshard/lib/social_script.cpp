// The social play's packets and words: what goes to the chat and the party, the target that
// answers a party invitation, the page queue's outcomes, and the extended command's sub-commands.
#include "tools/testshard/lib/social_script.h"

#include <cstdio>

#include "tools/testshard/lib/item_world.h"
#include "tools/testshard/lib/packet_writer.h"

namespace testshard {

using items::kPartner;

namespace {

// Starts a 0xBF packet with its sub-command and hands back the open writer, so the caller appends
// the fields of that sub-command and ends with Done().
PacketWriter Extended(uint16_t sub) {
  PacketWriter w(0xBF, true);
  w.U16(sub);
  return w;
}

Packet Count(uint32_t n) { return PacketWriter(0xCB).U16(0).U32(n).Done(); }

}  // namespace

// The 0 unit is not kept and an odd last byte is ignored: 00 41 00 00 gives "A". A start at or
// past the end gives an empty string.
std::u16string UnitsFrom(const Packet& p, std::size_t at) {
  std::u16string s;
  for (; at + 1 < p.size(); at += 2) {
    const char16_t u = static_cast<char16_t>(p[at] << 8 | p[at + 1]);
    if (u == 0) break;
    s.push_back(u);
  }
  return s;
}

std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

// The second and third numbers after the id are derived from it, so page 1 carries 101 and 201.
// Both names have a one-byte length before them and must stay within 255 characters.
Packet MakePage(const ShardPage& p) {
  PacketWriter w(0xC3, true);
  w.U32(0).U32(p.id).U32(100 + p.id).U32(200 + p.id).U32(p.serial);
  w.U8(static_cast<uint8_t>(p.name.size()));
  for (char ch : p.name) w.U8(static_cast<uint8_t>(ch));
  w.U16(0);
  w.U8(static_cast<uint8_t>(p.shard.size()));
  for (char ch : p.shard) w.U8(static_cast<uint8_t>(ch));
  w.U32(p.callTime).U16(p.facet).U32(p.x).U32(p.y).U32(p.z).U32(2).U32(3).U32(0).U32(p.type);
  // The length counts 16-bit units, so twice as many bytes follow it.
  w.U8(static_cast<uint8_t>(p.shardFlag)).Fixed("ENU", 3).U16(static_cast<uint32_t>(p.text.size()));
  for (char16_t u : p.text) w.U8(u & 0xFF).U8(u >> 8);  // the page's text goes low byte first
  return w.Done();
}

void SocialScript::EnteredWorld(Connection&, uint32_t player) { player_ = player; }

bool SocialScript::Handle(Connection& c, const Packet& p) {
  if (p.empty()) return false;
  switch (p[0]) {
    case 0xB5:
    case 0xB3:
      return HandleChat(c, p);
    case 0xBF:
      // The sub-command sits at bytes 3 and 4, after the packet id and the two-byte length; a
      // sixth byte must exist before HandleParty is asked.
      return p.size() > 5 && p[3] == 0 && p[4] == 6 && HandleParty(c, p);
    case 0x12:
      return HandleTextCommand(p);
    case 0x6C: {
      PacketFields f(p, 1);
      f.U8();
      // The cursor id tells an invitation's target from any other target answer, which is left
      // unclaimed by returning false.
      if (f.U32() != kInviteCursor) return false;
      f.U8();
      const uint32_t target = f.U32();
      log_.push_back("party invites " + std::to_string(target));
      // Any target is logged and claimed, but only the partner forms a party.
      if (target == kPartner) {
        party_ = {player_, kPartner};
        SendMembers(c);
      }
      return true;
    }
    default:
      return false;
  }
}

// The page tools' text commands: "vislist 0" (0x6B), an outcome (0xDB) and an escalation (0xEF:
// the outcome, its NUL, a byte count and that many bytes of the note, low byte first).
bool SocialScript::HandleTextCommand(const Packet& p) {
  // Byte 3, after the id and length, selects the command, so shorter packets cannot be one.
  if (p.size() < 4) return false;
  const uint8_t type = p[3];
  if (type != 0x6B && type != 0xDB && type != 0xEF) return false;
  std::size_t at = 4;
  std::string text;
  while (at < p.size() && p[at] != 0) text.push_back(static_cast<char>(p[at++]));
  // Steps over the NUL, so that an escalation's byte count starts at this index.
  ++at;
  if (type == 0x6B) {
    log_.push_back("page " + text);
  } else if (type == 0xDB) {
    log_.push_back("page outcome " + text);
  } else {
    // A missing count reads as 0 and leaves the note empty. The count is in bytes: "hi" is 4, then
    // 68 00 69 00.
    const std::size_t bytes = at + 1 < p.size() ? static_cast<std::size_t>(p[at] << 8 | p[at + 1]) : 0;
    std::string note;
    // Keeps the low byte of each unit and stops at the packet's end even if the count promises
    // more. A carriage return becomes '|', which keeps the log entry on one line.
    for (std::size_t i = at + 2; i + 1 < p.size() && i < at + 2 + bytes; i += 2)
      note.push_back(p[i] == 13 ? '|' : static_cast<char>(p[i]));
    log_.push_back("page escalate " + text + " " + note);
  }
  std::printf("testshard: %s\n", log_.back().c_str());
  std::fflush(stdout);
  return true;
}

// Words are refused until EnteredWorld has set the player. The first group that knows the word
// sends its packets and ends the search.
bool SocialScript::Request(Connection& c, const std::string& word) {
  if (player_ == 0) return false;
  return ChatWord(c, word) || PartyWord(c, word) || PageWord(c, word) || ExtendedWord(c, word);
}

bool SocialScript::PageWord(Connection& c, const std::string& word) {
  // Starts from the default page; each word below changes just the fields it is meant to show.
  ShardPage page;
  if (word == "pages") {
    c.Queue(Count(0));
    c.Queue(Count(1));
    c.Queue(Count(2));
    c.Queue(MakePage(page));
    return true;
  }
  if (word.rfind("page ", 0) != 0) return false;
  const std::string what = word.substr(5);
  if (what == "offline") {
    page.serial = 0xFFFFFFFFu;
    page.name = "Away";
  } else if (what == "other") {
    page.shard = "Second Shard";
  } else if (what == "far") {
    page.shard = "Far Shard";
  } else if (what == "markup") {
    page.name = "<BR>Eve";
    page.text = u"help</BODY><A HREF=\"http://evil\">click</A> \"quoted\" back\\slash";
  } else if (what == "long") {
    page.name = std::string(127, 'N');
    page.shard = std::string(127, 'S');
  } else if (what == "none") {
    page.id = 0xFFFFFFFFu;
  } else if (what.size() == 1 && what[0] >= '0' && what[0] <= '9') {
    // The digit sets three fields at once: "page 5" gives type 5, facet 1 (5 % 4) and id 15, so
    // these ids stay apart from the default page's 1.
    page.type = static_cast<uint32_t>(what[0] - '0');
    page.facet = static_cast<uint16_t>(page.type % 4);
    page.id = 10 + page.type;
  } else {
    return false;
  }
  c.Queue(MakePage(page));
  return true;
}

// Words must match in full. The two bar words send the same sub-command and differ in the last
// field: 0 for "ext bars", the partner's serial for "ext bar".
bool SocialScript::ExtendedWord(Connection& c, const std::string& word) {
  if (word == "ext keys") {
    c.Queue(Extended(1).U32(0x11111111u).U32(0x22222222u).U32(0x33333333u).U32(0x44444444u).U32(0x55555555u).Done());
  } else if (word == "ext key") {
    c.Queue(Extended(2).U32(0x66666666u).Done());
  } else if (word == "ext help") {
    c.Queue(Extended(3).Fixed("help@messenger.kestra", 32).Fixed("0", 32).Fixed("My character is stuck", 32)
                .Fixed("I walked into the river and cannot get out. Please help.", 128).Done());
  } else if (word == "ext close") {
    c.Queue(Extended(4).U32(0x1234).U32(0).Done());
  } else if (word == "ext facet") {
    c.Queue(Extended(8).U8(0).Done());
  } else if (word == "ext diffs") {
    c.Queue(Extended(0x11).U32(0).U32(0).U32(0).U32(0).Done());
  } else if (word == "ext bars") {
    c.Queue(Extended(0x16).U32(2).U32(0).Done());
  } else if (word == "ext bar") {
    c.Queue(Extended(0x16).U32(2).U32(kPartner).Done());
  } else {
    return false;
  }
  return true;
}

}  // namespace testshard
