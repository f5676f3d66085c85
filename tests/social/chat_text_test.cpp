// The player chat's pure rules: the server's chat packets read within the packet, placeholders and
// the name span of a formatted line (bounded whatever the entry), the command letters typed lines
// go as, and what each command number asks of the window.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "net/chat_packets.h"
#include "social/chat_text.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The length can't be known until the parts are in, so two zero bytes hold its place and are
// patched afterwards. It is big-endian and counts the whole packet, its own three header bytes
// included: for the "hello" text below, 3 + 4 + 2 + 12 gives 21, stored as 0 and 21.
Bytes Chat(uint8_t id, std::initializer_list<Bytes> parts) {
  Bytes p = {id, 0, 0};
  for (const Bytes& b : parts) p.insert(p.end(), b.begin(), b.end());
  p[1] = static_cast<uint8_t>(p.size() >> 8);
  p[2] = static_cast<uint8_t>(p.size());
  return p;
}
Bytes U16(uint16_t v) { return {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)}; }
// Passing false leaves off the two zero bytes, which makes a string that runs to the packet's end.
Bytes Str(const std::u16string& s, bool terminated = true) {
  Bytes b;
  for (char16_t c : s) b.insert(b.end(), {static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
  if (terminated) b.insert(b.end(), {0, 0});
  return b;
}
const Bytes kEnu = {'E', 'N', 'U', 0};

TEST(ChatPackets, CommandsReadEachStringToItsEndWithinThePacket) {
  ChatCommand c;
  Bytes p = Chat(0xB2, {U16(1006), kEnu, Str(u"0Mirela"), Str(u"x")});
  ASSERT_TRUE(ReadChatCommand(PacketBytes(p.data(), p.size()), c));
  EXPECT_EQ(c.command, 1006);
  EXPECT_STREQ(c.language, "ENU");
  EXPECT_EQ(c.first, u"0Mirela");
  EXPECT_EQ(c.second, u"x");

  // The first string is longer than the reader keeps. The second is found only if the reader steps
  // over all 1,500 units sent rather than the 1,023 it stores.
  p = Chat(0xB2, {U16(37), kEnu, Str(std::u16string(1500, u'a')), Str(u"second")});
  ASSERT_TRUE(ReadChatCommand(PacketBytes(p.data(), p.size()), c));
  EXPECT_EQ(c.first.size(), kChatStringUnits) << "cut at 1,023";
  EXPECT_EQ(c.second, u"second") << "the second string starts after the whole first one";

  // The same c is read into again and still holds "second" from the packet before, so the empty
  // result also shows that old text is overwritten.
  p = Chat(0xB2, {U16(1009), kEnu, Str(u"Hall", false)});
  ASSERT_TRUE(ReadChatCommand(PacketBytes(p.data(), p.size()), c));
  EXPECT_EQ(c.first, u"Hall") << "no terminator: to the packet's end";
  EXPECT_EQ(c.second, u"");

  // One byte after the header is half a command number, so the read must report failure.
  p = Chat(0xB2, {Bytes{0x03}});
  EXPECT_FALSE(ReadChatCommand(PacketBytes(p.data(), p.size()), c));

  ChatText t;
  p = Chat(0xB3, {kEnu, U16(4), Str(u"hello")});
  ASSERT_TRUE(ReadChatText(PacketBytes(p.data(), p.size()), t));
  EXPECT_EQ(t.type, 4);
  EXPECT_EQ(t.text, u"hello");
  // The type is also cut to one of its two bytes.
  p = Chat(0xB3, {kEnu, Bytes{0}});
  EXPECT_FALSE(ReadChatText(PacketBytes(p.data(), p.size()), t));
}

TEST(ChatText, PlaceholdersFillTheLineAndMarkTheName) {
  struct Case {
    std::u16string entry;
    std::u16string line;
    int32_t start, end;
  } cases[] = {
      {u"%1: %2", u"Mirela: hi there", 0, 5},
      {u"<%1> says %x", u"<Mirela> says hi there", 1, 6},
      {u"You are in %2.", u"You are in hi there.", -1, -1},
      {u"100%", u"100%", -1, -1},
      {u"", u"", -1, -1},
  };
  for (const Case& c : cases) {
    // Both start at 7, a value no row expects, so the rows with -1 prove that the function writes
    // them even when the line has no name. The end is inclusive: "Mirela" at the start of a line
    // spans 0 to 5.
    int32_t s = 7, e = 7;
    EXPECT_EQ(FormatChatEntry(c.entry, u"Mirela", u"hi there", &s, &e), c.line) << std::string(c.entry.begin(), c.entry.end());
    EXPECT_EQ(s, c.start);
    EXPECT_EQ(e, c.end);
  }
  // Unbounded, this would come to 400 times 2,046, or 818,400 units. The call also leaves out the
  // two span pointers.
  std::u16string many;
  for (int i = 0; i < 400; ++i) many += u"%1%2";
  const std::u16string line = FormatChatEntry(many, std::u16string(1023, u'n'), std::u16string(1023, u't'));
  EXPECT_EQ(line.size(), kChatLineUnits) << "bounded whatever the placeholders";
}

TEST(ChatText, TypedLinesGoAsTheLetterOfTheFirstMatchingCommand) {
  std::map<int, std::u16string> section = {
      {65, u"/join "}, {66, u"/new "}, {67, u"x"}, {68, u"/msg "}, {70, u""}, {92, u"/kick "}, {90, u"/quit "},
  };
  // The count comes first because section[n] on an absent key would insert an empty entry into the
  // map. An absent number thus reads the same as entry 70, which is present but empty.
  const ChatEntries entries = [&](int n) { return section.count(n) ? section[n] : std::u16string(); };
  struct Case {
    std::u16string line;
    char16_t letter;
    std::u16string rest;
  } cases[] = {
      {u"/join \"Hall\"", u'b', u"\"Hall\""},
      {u"/JOIN", u'b', u""},
      {u"/Msg Mirela hi", u'e', u"Mirela hi"},
      {u"/kick Bob", u'z', u"Bob"},
      {u"/quit", u'A', u""},
      {u"hello all", u'a', u"hello all"},
      {u"x marks", u'a', u"x marks"},  // a one-character entry never matches
      {u"", u'a', u""},
  };
  // The rows fix three rules: letter case is ignored, a command may lack the space its entry ends
  // in ("/JOIN" matches "/join "), and a line with no match goes whole as letter a. Letters can't
  // be computed from entry numbers: 65 gives b and 68 gives e, but 90 gives A and 92 gives z.
  for (const Case& c : cases) {
    const ChatAction a = MatchChatCommand(c.line, entries);
    EXPECT_EQ(a.letter, c.letter) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(a.text, c.rest);
  }
}

TEST(ChatText, EveryCommandNumberHasItsKind) {
  using K = ChatCommandKind;
  // The numbers sit on both sides of each change of kind, such as 36 and 37, 41 and 42 or 1009 and
  // 1010, so a range that is off by one shows up. Gaps and the largest 16-bit value must give
  // Error.
  const std::pair<uint16_t, K> cases[] = {
      {0, K::Error},         {1, K::SystemLine},      {2, K::SystemLine},      {3, K::UserLeft},
      {36, K::SystemLine},   {37, K::UserMessage},    {39, K::UserMessage},    {40, K::SystemLine},
      {41, K::SystemLine},   {42, K::Error},          {999, K::Error},         {1000, K::AddConference},
      {1001, K::RemoveConference}, {1002, K::Error}, {1003, K::AskChatName},  {1004, K::CloseWindow},
      {1005, K::OpenWindow}, {1006, K::UpdateUser},   {1007, K::RemoveUser},   {1008, K::LeftConference},
      {1009, K::JoinedConference}, {1010, K::Error}, {65535, K::Error},
  };
  for (const auto& [n, kind] : cases) EXPECT_EQ(ChatCommandKindOf(n), kind) << n;
  EXPECT_FALSE(ChatCommandNeedsWindow(K::AskChatName));
  EXPECT_FALSE(ChatCommandNeedsWindow(K::OpenWindow));
  EXPECT_TRUE(ChatCommandNeedsWindow(K::UpdateUser));
}

}  // namespace
