// The test shard's social play as a client sees it, checked by the bytes: the packets each typed
// word sends (the bad chat commands, the party's lines and lists, the GM pages, the extended
// command's sub-commands), the answers to the client's chat actions, party commands and page tools,
// and the messenger service's mailbox and GM chat line by line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/shard_link.h"
#include "tools/testshard/lib/item_world.h"
#include "tools/testshard/lib/messenger_mailbox.h"
#include "tools/testshard/lib/messenger_service.h"
#include "tools/testshard/lib/packet_writer.h"
#include "tools/testshard/lib/social_script.h"

namespace {

using testshard::Packet;
using testshard::PacketWriter;
using testshard::items::kPartner;

// The serial the fixture enters the world with. kStranger below is neither this player nor Mirela
// (kPartner), so the party tests use it for requests that must change nothing.
constexpr uint32_t kPlayer = 0x00000F00u;
constexpr uint32_t kStranger = 0x00000F99u;

// Puts the highest byte first: 00 00 0F 10 gives 0x00000F10. There is no bounds check, so the
// caller must know that four bytes stand at `at`.
uint32_t U32(const Packet& p, std::size_t at) {
  return static_cast<uint32_t>(p[at]) << 24 | static_cast<uint32_t>(p[at + 1]) << 16 | static_cast<uint32_t>(p[at + 2]) << 8 |
         p[at + 3];
}
uint16_t U16(const Packet& p, std::size_t at) { return static_cast<uint16_t>(p[at] << 8 | p[at + 1]); }

// A variable packet's length field names its whole size.
bool LengthFits(const Packet& p) { return p.size() >= 3 && U16(p, 1) == p.size(); }

// A chat command (0xB2) taken apart: the command, the language, and its two strings of big-endian
// units, each to its 0 unit (`terminated` false when the second runs to the packet's end).
struct ChatCommand {
  // The fields as they stand in the packet. `terminated` speaks for the second string alone, and
  // the "chat bad" case needs it to tell a text cut at the packet's end from a whole one.
  uint16_t command = 0;
  std::string language;
  std::u16string first, second;
  bool terminated = true;
};
// The command stands at 3, three language letters at 5 (the fourth byte, at 8, is skipped), and
// the strings start at 9. That 9 is the fixed part in the size sums of the "chat bad" case.
ChatCommand ReadChatCommand(const Packet& p) {
  ChatCommand c;
  c.command = U16(p, 3);
  c.language.assign(p.begin() + 5, p.begin() + 8);
  std::size_t at = 9;
  // Reads from the shared `at` and steps past the 0 unit, so a second call goes on where the first
  // one stopped. Testing `at + 1` keeps a lone last byte from being read as half a unit.
  auto units = [&](std::u16string& out) {
    for (; at + 1 < p.size(); at += 2) {
      const char16_t u = static_cast<char16_t>(p[at] << 8 | p[at + 1]);
      if (u == 0) {
        at += 2;
        return true;
      }
      out.push_back(u);
    }
    return false;
  };
  // The order matters because both calls move `at`. If the first string had no 0 unit, it would
  // take the rest of the packet, leaving the second empty and `terminated` false.
  units(c.first);
  c.terminated = units(c.second);
  return c;
}

// A GM page (0xC3) taken apart field by field.
struct Page {
  // The numbers are read high byte first. The tests compare them with plain values, such as a
  // serial of 0xFFFFFFFF for "page offline".
  uint32_t id = 0, serial = 0, callTime = 0, x = 0, y = 0, type = 0;
  uint16_t facet = 0;
  std::string name, shard, language;
  std::u16string text;
  std::size_t end = 0;  // where the fields ended
};
// Walks one cursor through the packet, since the two names shift what follows them. With "Mirela"
// the length byte is at 23, the name at 24 to 29, and the length of the shard's name at 32, so
// "Test Shard" ends at 42 and the call time starts at 43.
Page ReadPage(const Packet& p) {
  Page g;
  std::size_t at = 7;
  g.id = U32(p, at);
  g.serial = U32(p, at + 12);
  at += 16;
  const std::size_t nameLength = p[at++];
  g.name.assign(p.begin() + static_cast<std::ptrdiff_t>(at), p.begin() + static_cast<std::ptrdiff_t>(at + nameLength));
  // The 2 skips two bytes between the name and the next length byte. Without it the shard's length
  // would be read from the wrong place and the fields after it would shift.
  at += nameLength + 2;
  const std::size_t shardLength = p[at++];
  g.shard.assign(p.begin() + static_cast<std::ptrdiff_t>(at), p.begin() + static_cast<std::ptrdiff_t>(at + shardLength));
  at += shardLength;
  g.callTime = U32(p, at);
  g.facet = U16(p, at + 4);
  g.x = U32(p, at + 6);
  g.y = U32(p, at + 10);
  g.type = U32(p, at + 30);
  at += 35;  // the type and the shard flag
  g.language.assign(p.begin() + static_cast<std::ptrdiff_t>(at), p.begin() + static_cast<std::ptrdiff_t>(at + 3));
  at += 3;
  // The count is in units, not bytes, and comes high byte first, although the units themselves are
  // low byte first. A count smaller than the text would leave `end` short of the packet's size,
  // which the page cases check.
  const std::size_t units = U16(p, at);
  at += 2;
  for (std::size_t i = 0; i < units && at + 1 < p.size(); ++i, at += 2)
    g.text.push_back(static_cast<char16_t>(p[at] | p[at + 1] << 8));  // low byte first
  g.end = at;
  return g;
}

// A party packet (0xBF 6): its command byte, and for a line the sender and the text.
uint8_t PartyCommand(const Packet& p) { return p.size() > 5 && p[0] == 0xBF && U16(p, 3) == 6 ? p[5] : 0; }
// The text starts at 10, after the id, the length (2 bytes), the sub-command (2), the party
// command (1) and the sender's serial (4).
std::u16string PartyText(const Packet& p) { return testshard::UnitsFrom(p, 10); }
// The count is at 6 in both kinds of list, but the serials are not in one place. A member list
// (command 1) starts them at 7; a removal (command 2) has the removed serial at 7 and the members
// from 11, so the caller passes `at`.
std::vector<uint32_t> Members(const Packet& p, std::size_t at) {
  std::vector<uint32_t> m;
  for (std::size_t i = 0; i < p[6]; ++i) m.push_back(U32(p, at + 4 * i));
  return m;
}

// Returns the writer unfinished, so that a test can add the fields of its command; the packet
// exists once the caller ends the chain with Done().
PacketWriter Party(uint8_t command) {
  PacketWriter w(0xBF, true);
  w.U16(6).U8(command);
  return w;
}
// The client's chat action 0xB3: the language, the action letter and its text.
Packet ChatAction(char16_t letter, const std::u16string& text) {
  return PacketWriter(0xB3, true).Fixed("ENU", 4).U16(letter).Units(text, true).Done();
}
// The client's chat opening 0xB5: a 0 byte, then the chat name in 31 units, padded with 0 units.
Packet OpenChat(const std::u16string& name) {
  PacketWriter w(0xB5);
  w.U8(0);
  // The field has a fixed width: a longer name is cut at 31 units, and an empty one becomes 31
  // zero units, which the chat test uses as "no name yet".
  for (std::size_t i = 0; i < 31; ++i) w.U16(i < name.size() ? name[i] : 0);
  return w.Done();
}
// A page tool's text command (0x12): its type and text, then for an escalation the note, its byte
// count first, low byte first.
Packet TextCommand(uint8_t type, const std::string& text, const std::string& note = "") {
  PacketWriter w(0x12, true);
  w.U8(type).Text(text);
  if (type == 0xEF) {
    // The count is in bytes, two for each character: "stuck\rtwice" has 11 characters and counts
    // 22. An empty note still writes its count of 0, as the escalation of page 15 does.
    w.U16(static_cast<uint32_t>(note.size() * 2));
    for (char ch : note) w.U8(static_cast<uint8_t>(ch)).U8(0);
  }
  return w.Done();
}

// The fixture joins a script to a link that collects what the shard sends. The tests compare whole
// answers, so they count on Sent() giving just the packets since the last call. GoogleTest builds
// a new fixture for each test, but within one test the script keeps its chat, party and log from
// step to step.
class SocialScriptTest : public ::testing::Test {
 protected:
  // Without this step the script takes no word at all; NoWordActsBeforeThePlayerIsInTheWorld shows
  // that with a script of its own.
  void SetUp() override { script_.EnteredWorld(link_.Shard(), kPlayer); }
  // For words that must be taken: a refusal is a failure here. Words that should be refused go to
  // Request directly.
  std::vector<Packet> Word(const std::string& word) {
    EXPECT_TRUE(script_.Request(link_.Shard(), word)) << word;
    return link_.Sent();
  }
  // Taken and answered are two things: Handle must return true, yet the returned list may be
  // empty, as when a stranger is targeted. Packets the script should leave to others are passed to
  // Handle directly.
  std::vector<Packet> Ask(const Packet& request) {
    EXPECT_TRUE(script_.Handle(link_.Shard(), request));
    return link_.Sent();
  }
  static std::vector<uint8_t> Ids(const std::vector<Packet>& ps) { return shardtest::Ids(ps); }
  // Checks as it collects: a packet other than 0xB2, or one whose length field is wrong, fails the
  // test. It does not suit "chat bad", whose answer also holds a 0xB3 line.
  std::vector<uint16_t> ChatCommands(const std::vector<Packet>& ps) {
    std::vector<uint16_t> commands;
    for (const Packet& p : ps) {
      EXPECT_EQ(p[0], 0xB2);
      EXPECT_TRUE(LengthFits(p));
      commands.push_back(ReadChatCommand(p).command);
    }
    return commands;
  }

  shardtest::ShardLink link_;
  testshard::SocialScript script_;
};

// The table runs on one script, so a word meets the state that earlier words left. The exact list
// of packet ids is compared first, then the row's own check looks into the bytes.
TEST_F(SocialScriptTest, EveryWordSendsItsPacketsByTheBytes) {
  struct Case {
    const char* word;
    std::vector<uint8_t> ids;
    std::function<void(const std::vector<Packet>&)> check;
  };
  // The order of the rows is part of the test. "party leader gone" comes twice: before "party
  // twelve" there is no party and nothing is sent, and after it the leader is removed and eleven
  // stay.
  const std::vector<Case> cases = {
      {"chat bad",
       {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB3, 0xB2},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(ReadChatCommand(a[0]).command, 1006);
         EXPECT_TRUE(ReadChatCommand(a[0]).first.empty()) << "a user without a name";
         EXPECT_TRUE(ReadChatCommand(a[1]).first.empty()) << "a message without a sender";
         const ChatCommand longName = ReadChatCommand(a[2]);
         EXPECT_EQ(longName.first, u"1" + std::u16string(1500, u'M'));
         // Nine fixed bytes, then 1501 units and a 0 (3004 bytes), then 22 units and a 0 (46
         // bytes): 3059 in all. A string cut short on the way would show in this sum.
         EXPECT_EQ(a[2].size(), 9u + 2 * (1501 + 1) + 2 * (22 + 1)) << "both strings whole, each with its 0";
         EXPECT_EQ(ReadChatCommand(a[3]).second, std::u16string(1200, u'%'));
         EXPECT_EQ(ReadChatCommand(a[4]).command, 1234);
         EXPECT_EQ(U16(a[5], 7), 9) << "a text line of an unknown colour class";
         const ChatCommand unterminated = ReadChatCommand(a[6]);
         EXPECT_FALSE(unterminated.terminated);
         EXPECT_EQ(unterminated.second, u"no terminator");
         // The first string takes 6 units and its 0, the second 13 units and no 0: 9 + 14 + 26 =
         // 49 bytes. A 0 unit added by habit would make it 51.
         EXPECT_EQ(a[6].size(), 9u + 2 * 7 + 2 * 13) << "the packet ends with the text's last unit";
         for (const Packet& p : a) EXPECT_TRUE(LengthFits(p));
       }},
      {"party invite", {0xBF},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(PartyCommand(a[0]), 7);
         EXPECT_EQ(U32(a[0], 6), kPartner);
         EXPECT_EQ(a[0].size(), 10u);
       }},
      {"party lines", {0xBF, 0xBF, 0xBF},
       [](const std::vector<Packet>& a) {
         const std::u16string texts[] = {u"Only you hear this.", u"Hello, party!", u"A line of the fifth kind."};
         for (int i = 0; i < 3; ++i) {
           EXPECT_EQ(PartyCommand(a[i]), 3 + i);
           EXPECT_EQ(U32(a[i], 6), kPartner);
           EXPECT_EQ(PartyText(a[i]), texts[i]);
           // Ten bytes stand before the text. "Hello, party!" has 13 units, so its packet is 10 +
           // 2 * 14 = 38 bytes.
           EXPECT_EQ(a[i].size(), 10 + 2 * (texts[i].size() + 1)) << "the line ends with its 0 unit";
         }
       }},
      {"party stranger", {0xBF},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(PartyCommand(a[0]), 4);
         EXPECT_EQ(U32(a[0], 6), kStranger);
       }},
      {"party leader gone", {}, [](const std::vector<Packet>&) {}},  // no party: nothing to leave
      {"party twelve", {0xBF},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(PartyCommand(a[0]), 1);
         // The count is asserted before the serials are read, since Members trusts it and the
         // reads have no bounds check.
         ASSERT_EQ(a[0][6], 12);
         EXPECT_EQ(a[0].size(), 7u + 12 * 4);
         const std::vector<uint32_t> m = Members(a[0], 7);
         EXPECT_EQ(m[0], kPartner) << "Mirela leads";
         EXPECT_EQ(m[1], kPlayer);
         EXPECT_EQ(m[11], 0x00000F29u);
       }},
      {"party leader gone", {0xBF},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(PartyCommand(a[0]), 2);
         ASSERT_EQ(a[0][6], 11) << "the eleven left";
         EXPECT_EQ(U32(a[0], 7), kPartner) << "the leader removed";
         EXPECT_EQ(Members(a[0], 11)[0], kPlayer);
         // The removed serial takes four bytes before the list, so the fixed part is 11 here and
         // not the 7 of a member list: 11 + 44 = 55 bytes.
         EXPECT_EQ(a[0].size(), 11u + 11 * 4);
       }},
      {"pages", {0xCB, 0xCB, 0xCB, 0xC3},
       [](const std::vector<Packet>& a) {
         for (uint32_t n = 0; n < 3; ++n) {
           EXPECT_EQ(a[n].size(), 7u);
           // The two bytes after the id must be 0: this packet is 7 bytes long and does not carry
           // its size there, so LengthFits is not used on it.
           EXPECT_EQ(U16(a[n], 1), 0);
           EXPECT_EQ(U32(a[n], 3), n) << "the queue's count";
         }
         const Page g = ReadPage(a[3]);
         EXPECT_TRUE(LengthFits(a[3]));
         // ReadPage stops after the counted text, so this equality shows that the length bytes and
         // the unit count agree with the bytes really sent.
         EXPECT_EQ(g.end, a[3].size()) << "the text is the packet's last field";
         EXPECT_EQ(g.id, 1u);
         EXPECT_EQ(g.serial, 0x00000F10u);
         EXPECT_EQ(g.name, "Mirela");
         EXPECT_EQ(g.shard, "Test Shard");
         EXPECT_EQ(g.callTime, 3661u);
         EXPECT_EQ(g.x, 1010u);
         EXPECT_EQ(g.y, 1005u);
         EXPECT_EQ(g.language, "ENU");
         EXPECT_EQ(g.text, u"I fell into the river and cannot get out.");
       }},
      {"page 7", {0xC3},
       [](const std::vector<Packet>& a) {
         const Page g = ReadPage(a[0]);
         EXPECT_EQ(g.type, 7u);
         EXPECT_EQ(g.facet, 3) << "facet 3 and up: no scene to go to";
         EXPECT_EQ(g.id, 17u);
       }},
      {"page offline", {0xC3},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(ReadPage(a[0]).serial, 0xFFFFFFFFu);
         EXPECT_EQ(ReadPage(a[0]).name, "Away");
       }},
      {"page other", {0xC3}, [](const std::vector<Packet>& a) { EXPECT_EQ(ReadPage(a[0]).shard, "Second Shard"); }},
      {"page markup", {0xC3},
       [](const std::vector<Packet>& a) {
         const Page g = ReadPage(a[0]);
         EXPECT_EQ(g.name, "<BR>Eve");
         // The markup, quotes and backslash must arrive just as written: the packet carries them
         // unescaped, and so the client is shown how it copes with raw text.
         EXPECT_EQ(g.text, u"help</BODY><A HREF=\"http://evil\">click</A> \"quoted\" back\\slash");
       }},
      {"page long", {0xC3},
       [](const std::vector<Packet>& a) {
         const Page g = ReadPage(a[0]);
         EXPECT_EQ(g.name, std::string(127, 'N'));
         EXPECT_EQ(g.shard, std::string(127, 'S'));
         // With two names of 127 letters the call time moves to 281 (24 + 127 + 2 + 1 + 127).
         // Reaching the exact end shows that both length bytes were written rightly for long
         // names.
         EXPECT_EQ(g.end, a[0].size());
       }},
      {"page none", {0xC3}, [](const std::vector<Packet>& a) { EXPECT_EQ(ReadPage(a[0]).id, 0xFFFFFFFFu); }},
      {"ext keys", {0xBF},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(U16(a[0], 3), 1);
         ASSERT_EQ(a[0].size(), 5u + 5 * 4);
         EXPECT_EQ(U32(a[0], 5), 0x11111111u);
         // Five keys of four bytes start at 5, so the last one is at 5 + 4 * 4 = 21.
         EXPECT_EQ(U32(a[0], 21), 0x55555555u);
       }},
      {"ext key", {0xBF},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(U16(a[0], 3), 2);
         EXPECT_EQ(U32(a[0], 5), 0x66666666u);
       }},
      {"ext help", {0xBF},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(U16(a[0], 3), 3);
         ASSERT_EQ(a[0].size(), 5u + 32 + 32 + 32 + 128) << "four fixed fields";
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(&a[0][5])), "help@messenger.kestra");
         // The third field starts at 5 + 32 + 32 = 69. Reading it as a C string relies on a 0 byte
         // inside the fixed field.
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(&a[0][69])), "My character is stuck");
       }},
      {"ext close", {0xBF},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(U16(a[0], 3), 4);
         EXPECT_EQ(U32(a[0], 5), 0x1234u);
         EXPECT_EQ(a[0].size(), 13u);
       }},
      {"ext facet", {0xBF},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(U16(a[0], 3), 8);
         EXPECT_EQ(a[0].size(), 6u);
       }},
      {"ext diffs", {0xBF},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(U16(a[0], 3), 0x11);
         EXPECT_EQ(a[0].size(), 5u + 16);
       }},
      {"ext bars", {0xBF},
       [](const std::vector<Packet>& a) {
         EXPECT_EQ(U16(a[0], 3), 0x16);
         EXPECT_EQ(U32(a[0], 5), 2u);
         EXPECT_EQ(U32(a[0], 9), 0u) << "every bar of the kind";
       }},
      {"ext bar", {0xBF}, [](const std::vector<Packet>& a) { EXPECT_EQ(U32(a[0], 9), kPartner); }},
  };
  for (const Case& c : cases) {
    const std::vector<Packet> a = Word(c.word);
    // This must stop the test when it fails, because the row's check indexes the packets without
    // looking at how many came.
    ASSERT_EQ(Ids(a), c.ids) << c.word;
    SCOPED_TRACE(c.word);
    c.check(a);
  }
  // None of these may match in part: a family name without its second word, a page number out of
  // range, two words run together and the empty line are refused and send nothing.
  for (const char* word : {"page", "page x", "page 12", "ext", "party", "chat", "partyinvite", ""}) {
    EXPECT_FALSE(script_.Request(link_.Shard(), word)) << word;
    EXPECT_TRUE(link_.Sent().empty()) << word;
  }
}

TEST_F(SocialScriptTest, NoWordActsBeforeThePlayerIsInTheWorld) {
  testshard::SocialScript outside;
  EXPECT_FALSE(outside.Request(link_.Shard(), "pages"));
  EXPECT_FALSE(outside.Request(link_.Shard(), "party invite"));
  EXPECT_TRUE(link_.Sent().empty());
}

TEST_F(SocialScriptTest, TheChatAsksForANameJoinsGeneralAndAnswersEachAction) {
  EXPECT_EQ(ChatCommands(Ask(OpenChat(u""))), std::vector<uint16_t>{1003}) << "a chat name is asked for";
  std::vector<Packet> a = Ask(OpenChat(u"Tess"));
  // One opening with a name brings the whole entry: two conferences listed (1000), the one joined
  // (1009), its two users (1006) and the greeting (37). The digit before a user's name is part of
  // the string, so it is compared too.
  ASSERT_EQ(ChatCommands(a), (std::vector<uint16_t>{1005, 1000, 1000, 1, 1009, 1006, 1006, 37}));
  EXPECT_EQ(ReadChatCommand(a[1]).first, u"General");
  EXPECT_EQ(ReadChatCommand(a[1]).second, u"0");
  EXPECT_EQ(ReadChatCommand(a[2]).first, u"Tavern");
  EXPECT_EQ(ReadChatCommand(a[2]).second, u"1") << "Tavern has a password";
  EXPECT_EQ(ReadChatCommand(a[5]).first, u"1Mirela");
  EXPECT_EQ(ReadChatCommand(a[6]).first, u"0Tess");
  EXPECT_EQ(ReadChatCommand(a[7]).second, u"Welcome to General, Tess!");
  EXPECT_EQ(ReadChatCommand(a[0]).language, "ENU");

  struct Case {
    char16_t letter;
    std::u16string text;
    std::vector<uint16_t> commands;
    std::u16string lastFirst, lastSecond;
  };
  // The rows are one conversation and depend on their order. A wrong password for Tavern changes
  // nothing, and the right one leaves the old conference (1008) before joining. Den, once made,
  // shows in the later list of names, and the second 'u' finds nothing left to leave.
  const Case cases[] = {
      {u'a', u"hello", {37, 37}, u"1Mirela", u"You said: hello"},
      {u'b', u"\"Tavern\" beer", {5}, u"Tavern", u""},
      {u'b', u"\"Tavern\" ale", {1008, 1009, 1006, 1006, 37}, u"1Mirela", u"Welcome to Tavern, Tess!"},
      {u'b', u"\"Nowhere\"", {2}, u"Nowhere", u""},
      {u'c', u"General", {32}, u"General", u""},
      {u'c', u"Den{key}", {1000, 1008, 1009, 1006, 1006, 37}, u"1Mirela", u"Welcome to Den, Tess!"},
      {u'e', u"Mirela psst", {40, 39}, u"1Mirela", u"I heard you: psst"},
      {u'e', u"Bram psst", {11}, u"Bram", u""},
      {u'i', u"", {14}, u"", u"Mirela, Tess"},
      {u't', u"", {13}, u"", u"General, Tavern, Den"},
      {u'q', u"Tessa", {1007, 1, 1006}, u"0Tessa", u""},
      {u'u', u"", {1008}, u"Den", u""},
      {u'u', u"", {}, u"", u""},  // no conference to leave
      {u'z', u"", {0}, u"", u""},
  };
  for (const Case& c : cases) {
    const std::vector<Packet> a = Ask(ChatAction(c.letter, c.text));
    ASSERT_EQ(ChatCommands(a), c.commands) << static_cast<char>(c.letter) << " " << testshard::Narrow(c.text);
    // A row without packets has no last one to look at; back() on an empty vector is undefined.
    if (a.empty()) continue;
    EXPECT_EQ(ReadChatCommand(a.back()).first, c.lastFirst) << static_cast<char>(c.letter);
    EXPECT_EQ(ReadChatCommand(a.back()).second, c.lastSecond) << static_cast<char>(c.letter);
  }
  EXPECT_EQ(script_.Chat().name, u"Tessa");
  EXPECT_TRUE(Ask(PacketWriter(0xB3, true).U16(0).Done()).empty()) << "a cut action is taken and answers nothing";
  EXPECT_TRUE(Ask(ChatAction(u'X', u"")).empty());
  // Leaving the chat sends no packet, so the script's own state is the one place to see it.
  EXPECT_TRUE(script_.Chat().left);
  EXPECT_EQ(script_.Log()[2], "chat a hello");
}

TEST_F(SocialScriptTest, APartyByTargetByInvitationItsLinesAndItsEnds) {
  // The manifest's Add: a target cursor; Mirela targeted joins.
  std::vector<Packet> a = Ask(Party(1).U32(0).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0x6C});
  // The cursor's id stands at 2, after the packet id and one more byte. The client sends it back,
  // and the script knows its own target by it.
  EXPECT_EQ(U32(a[0], 2), testshard::SocialScript::kInviteCursor);
  // Builds the client's answer to a target cursor: 19 bytes, with the cursor id at 2 and the
  // targeted serial at 7. The last four fields stay 0, as a character and not a spot is targeted.
  auto targeted = [](uint32_t cursor, uint32_t target) {
    return PacketWriter(0x6C).U8(0).U32(cursor).U8(0).U32(target).U16(0).U16(0).U16(0).U16(0).Done();
  };
  // Goes past Ask because Handle must return false here. Neither this answer nor the stranger's
  // below uses up the request: Mirela can still be targeted afterwards.
  EXPECT_FALSE(script_.Handle(link_.Shard(), targeted(0x12345678u, kPartner))) << "another cursor is not the party's";
  EXPECT_TRUE(Ask(targeted(testshard::SocialScript::kInviteCursor, kStranger)).empty()) << "a stranger does not join";
  a = Ask(targeted(testshard::SocialScript::kInviteCursor, kPartner));
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0xBF});
  EXPECT_EQ(PartyCommand(a[0]), 1);
  // The first serial is the leader. The player did the inviting and so comes first; after Mirela's
  // own invitation further down the order is turned round.
  EXPECT_EQ(Members(a[0], 7), (std::vector<uint32_t>{kPlayer, kPartner}));

  // Lines: the party hears the player and Mirela agrees; a private line to her is whispered back.
  a = Ask(Party(4).Units(u"Onward", true).Done());
  // A line to the whole party comes back to its sender too, under the player's serial, before
  // Mirela's reply. A private line is not echoed: only her whisper returns.
  ASSERT_EQ(Ids(a), (std::vector<uint8_t>{0xBF, 0xBF}));
  EXPECT_EQ(U32(a[0], 6), kPlayer);
  EXPECT_EQ(PartyText(a[0]), u"Onward");
  EXPECT_EQ(U32(a[1], 6), kPartner);
  EXPECT_EQ(PartyText(a[1]), u"Agreed: Onward");
  a = Ask(Party(3).U32(kPartner).Units(u"hi", true).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0xBF});
  EXPECT_EQ(PartyCommand(a[0]), 3);
  EXPECT_EQ(PartyText(a[0]), u"Psst, hi");
  EXPECT_TRUE(Ask(Party(3).U32(kStranger).Units(u"hi", true).Done()).empty()) << "a stranger answers nothing";

  Ask(Party(6).U8(0).Done());
  EXPECT_EQ(script_.CanLoot(), 0);

  // Removing one of two ends the party: the removal names the leader, then the old members.
  EXPECT_TRUE(Ask(Party(2).U32(kStranger).Done()).empty()) << "not a member";
  a = Ask(Party(2).U32(kPartner).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0xBF});
  EXPECT_EQ(PartyCommand(a[0]), 2);
  // The list still names both old members although the party is over, so the count is 2 and not 1.
  EXPECT_EQ(a[0][6], 2);
  EXPECT_EQ(U32(a[0], 7), kPlayer);
  EXPECT_TRUE(script_.Party().empty());

  // Mirela's invitation: an acceptance naming anyone else, or none waiting, does nothing.
  EXPECT_TRUE(Ask(Party(8).U32(kPartner).Done()).empty()) << "no invitation waits";
  Word("party invite");
  // Naming the wrong leader must not spend the invitation, or the acceptance in the next step
  // would fail.
  EXPECT_TRUE(Ask(Party(8).U32(kStranger).Done()).empty());
  a = Ask(Party(8).U32(kPartner).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0xBF});
  EXPECT_EQ(Members(a[0], 7), (std::vector<uint32_t>{kPartner, kPlayer}));
  EXPECT_TRUE(Ask(Party(8).U32(kPartner).Done()).empty()) << "accepted once";

  // In a party of twelve a kick takes one out; the player's leaving ends it.
  Word("party twelve");
  // Kicking one of twelve leaves a party, so the list holds the eleven who stay, with the kicked
  // serial before them at 7.
  a = Ask(Party(2).U32(0x00000F25u).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0xBF});
  EXPECT_EQ(a[0][6], 11);
  EXPECT_EQ(U32(a[0], 7), 0x00000F25u);
  EXPECT_EQ(script_.Party().size(), 11u);
  a = Ask(Party(2).U32(kPlayer).Done());
  ASSERT_EQ(Ids(a), std::vector<uint8_t>{0xBF});
  EXPECT_EQ(U32(a[0], 7), kPlayer);
  // The party ends for the script although others were left in it: without the player there is
  // nothing more to keep.
  EXPECT_TRUE(script_.Party().empty());
  Word("party invite");
  Ask(Party(9).U32(kPartner).Done());
  EXPECT_TRUE(Ask(Party(8).U32(kPartner).Done()).empty()) << "declined: nothing to accept";
  // The acceptance after the refusal did nothing, yet it is logged: the log holds what the client
  // asked, with the serial in decimal, not what came of it.
  EXPECT_EQ(script_.Log().back(), "party accept " + std::to_string(kPartner));
}

TEST_F(SocialScriptTest, ThePageToolsCommandsAreHeardAndOthersAreNot) {
  struct Case {
    Packet packet;
    bool taken;
    std::string logged;
  };
  const Case cases[] = {
      {TextCommand(0x6B, "vislist 0"), true, "page vislist 0"},
      {TextCommand(0xDB, "12"), true, "page outcome 12"},
      {TextCommand(0xEF, "14", "stuck\rtwice"), true, "page escalate 14 stuck|twice"},
      {TextCommand(0xEF, "15"), true, "page escalate 15 "},
      {TextCommand(0x24, "3"), false, ""},  // a skill use is not the page tools'
      {Packet{0x12, 0, 3}, false, ""},
  };
  for (const Case& c : cases) {
    const std::size_t before = script_.Log().size();
    // Handle is called directly, since two of the packets must be refused. One is a 0x12 of
    // another type; the other is just the id and length, with no type byte to read.
    EXPECT_EQ(script_.Handle(link_.Shard(), c.packet), c.taken) << c.logged;
    // A taken command adds exactly one log line and a refused one adds none. In the logged note
    // the carriage return appears as "|", which keeps the entry on one line.
    ASSERT_EQ(script_.Log().size(), before + (c.taken ? 1 : 0));
    if (c.taken) {
      EXPECT_EQ(script_.Log().back(), c.logged);
    }
  }
  EXPECT_TRUE(link_.Sent().empty()) << "the page tools' commands are answered by nothing";
}

// The messenger's lines as the mailbox answers them (each answer one service message: its command,
// CR LF and its argument).
TEST(MessengerMailboxTest, TheMailboxAnswersEachRequestLine) {
  testshard::MessengerMailbox box;
  EXPECT_TRUE(box.Answer(u"/").empty());
  EXPECT_TRUE(box.Answer(u"/q nothing").empty()) << "an unknown request";
  const std::vector<std::u16string> list = box.Answer(u"/s \r\n");
  ASSERT_EQ(list.size(), 1u);
  // rfind with position 0 can match at the start alone, so this compares a prefix: the first card
  // in full and the beginning of the second.
  EXPECT_EQ(list[0].rfind(u"/s\r\n1\r\nTo: \"Tester\" <7@messenger.kestra> ()\r\nFrom: \"Mirela\" <2@messenger.kestra> "
                          u"(a friend from the tavern)\r\nDate: Mon, Jan 5 10:00:00 2026 GMT\r\nSubject: Welcome aboard\r\n"
                          u"Read: 0\r\n2\r\n",
                          0),
            0u);
  const std::u16string addresses = box.Answer(u"/b ")[0];
  EXPECT_EQ(addresses.substr(0, 4), u"/b\r\n");
  EXPECT_EQ(addresses.substr(addresses.size() - 3), u".\r\n") << "the book ends with its terminator line";
  EXPECT_NE(addresses.find(u"<1@messenger.kestra> \"Kestra Support\" (\u0002staff)"), std::u16string::npos)
      << "a flagged address";

  const std::u16string body = box.Answer(u"/r 2")[0];
  const std::u16string end = u"Read: 1\r\n\r\nCome and fetch it.\r\n.\r\n";
  // Guards the subtraction below: with a body shorter than `end` the unsigned sizes would wrap
  // round and substr would throw.
  ASSERT_GT(body.size(), end.size());
  EXPECT_EQ(body.substr(0, 7), u"/r\r\n2\r\n");
  EXPECT_EQ(body.substr(body.size() - end.size()), end) << "the header, an empty line, the body and its terminator";
  EXPECT_TRUE(box.Answer(u"/r 99").empty()) << "an unknown id";
  box.Answer(u"/j 1");
  EXPECT_EQ(box.Mail()[0].read, 1);
  box.Answer(u"/o 2");
  EXPECT_EQ(box.Deleted(), std::vector<uint32_t>{2});
  ASSERT_EQ(box.Mail().size(), 2u);
  // Deleting card 2 moves card 3 up to index 1 but does not renumber it: ids stay fixed, and the
  // reply made below gets 4 rather than the freed 2.
  EXPECT_EQ(box.Mail()[1].id, 3u);

  // A card to Mirela is answered with a new list holding her reply; one to anyone else only sent.
  EXPECT_TRUE(box.Answer(u"/x\r\nTo: <3@messenger.kestra> \"Bram\" ()\r\nSubject: Hi\r\n\r\nText\r\n").empty());
  const std::vector<std::u16string> answered =
      box.Answer(u"/x\r\nTo: <2@messenger.kestra> \"Mirela\" ()\r\nSubject: Apples\r\n\r\nI will bring them\r\n");
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_NE(answered[0].find(u"Subject: Re: Apples\r\n"), std::u16string::npos);
  EXPECT_EQ(box.Sent().size(), 2u);
  // The 29 is 24 letters of text plus the 5 of CR LF, "." and CR LF, so the reply must stand at
  // the very end of the card, right before its terminator.
  EXPECT_EQ(box.Answer(u"/r 4")[0].find(u"Thank you for your card!"), box.Answer(u"/r 4")[0].size() - 29);

  // The address book: a description changed, a card deleted.
  box.Answer(u"/a <7@messenger.kestra> <3@messenger.kestra> \"Bram\" (the best smith)");
  // The request names two addresses, the owner's first and then the entry to change. Bram is the
  // second entry of the book.
  EXPECT_EQ(box.Addresses()[1].description, u"the best smith");
  box.Answer(u"/v <3@messenger.kestra> \"Bram\" ()");
  EXPECT_EQ(box.Addresses().size(), 2u);

  // Pages of the messenger: the home page, the news, and a page that is gone.
  EXPECT_EQ(box.Answer(u"/g http://messenger.kestra/home.html")[0].substr(0, 11), u"/h\r\n<TITLE>");
  EXPECT_NE(box.Answer(u"/g news")[0].find(u"The bridge was mended."), std::u16string::npos);
  EXPECT_EQ(box.Answer(u"/g missing"), std::vector<std::u16string>{u"/f\r\n"});
}

// One mailbox runs through the whole test, so the card numbers follow from the order of the words:
// three cards at the start, then 4 to 7 for the four mail words.
TEST(MessengerMailboxTest, TheGMsChatAndTheWordsThatPushMail) {
  testshard::MessengerMailbox box;
  std::vector<std::u16string> out;
  ASSERT_TRUE(box.Word("gmchat", out));
  EXPECT_EQ(out, std::vector<std::u16string>{u"/i\r\n77 Ardent"});
  EXPECT_EQ(box.Answer(u"/i 77 Ardent"),
            std::vector<std::u16string>{u"/m\r\n77 Ardent Hello, this is GM Ardent. How can I help you?"});
  EXPECT_TRUE(box.GMChatOpen());
  EXPECT_EQ(box.Answer(u"/m 77 Ardent I am stuck\r\n"), std::vector<std::u16string>{u"/m\r\n77 Ardent I see. Noted: I am stuck"});
  EXPECT_EQ(box.Answer(u"/m 77 Ardent \r\n"), std::vector<std::u16string>{u"/m\r\n77 Ardent I see. Noted: "})
      << "an empty line";
  EXPECT_EQ(box.GMHeard(), (std::vector<std::u16string>{u"77 Ardent I am stuck", u"77 Ardent "}));
  EXPECT_TRUE(box.Answer(u"/e 77 Ardent").empty());
  EXPECT_FALSE(box.GMChatOpen());
  ASSERT_TRUE(box.Word("gm end", out));
  // `out` still held the invitation from "gmchat", so an exact match shows that Word replaces its
  // content. The word also works with the chat already closed.
  EXPECT_EQ(out, std::vector<std::u16string>{u"/e\r\n77 Ardent"});

  // "mail": a fourth card in the pushed list; "mail bad date" one whose date reads as nothing.
  ASSERT_TRUE(box.Word("mail", out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find(u"4\r\nTo: "), std::u16string::npos);
  EXPECT_NE(out[0].find(u"Subject: News from the forge"), std::u16string::npos);
  ASSERT_TRUE(box.Word("mail bad date", out));
  EXPECT_NE(out[0].find(u"5\r\nTo: \"Tester\" <7@messenger.kestra> ()\r\nFrom: \"Bram\" <3@messenger.kestra> (the smith)\r\n"
                        u"Date: someday soon\r\n"),
            std::u16string::npos);
  // "mail gone": listed, then "DEAD" when fetched.
  ASSERT_TRUE(box.Word("mail gone", out));
  EXPECT_NE(out[0].find(u"Subject: This card is gone"), std::u16string::npos);
  EXPECT_EQ(box.Answer(u"/r 6"), std::vector<std::u16string>{u"/r\r\n6\r\nDEAD\r\n"});
  // "mail notice": the system sender's NEW_ADDRESS in one fixed form, listed once, with a new address.
  ASSERT_TRUE(box.Word("mail notice", out));
  EXPECT_NE(out[0].find(u"7\r\nTo: \"Tester\" <7@messenger.kestra> ()\r\nFrom: \"0\"<0@0>(0)\r\n"), std::u16string::npos);
  EXPECT_NE(out[0].find(u"Subject: NEW_ADDRESS\r\n"), std::u16string::npos);
  // The notice has been pushed once and is then left out of new lists; what stays is its effect,
  // the new address at the end of the book.
  EXPECT_EQ(box.ListMessage().find(u"NEW_ADDRESS"), std::u16string::npos) << "not listed again";
  EXPECT_EQ(box.Addresses().back().name, u"Wren");
  // Words are matched whole: "mailbox" begins with "mail" but is not taken.
  EXPECT_FALSE(box.Word("mailbox", out));
  EXPECT_FALSE(box.Word("", out));
}

}  // namespace
