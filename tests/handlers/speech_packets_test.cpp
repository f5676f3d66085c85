// The server's speech packets, written by the test shard's own writers: every kind of 0x1C and
// 0xAE from a known, an unknown, an ignored (in the world or not) and no speaker to a bark, a system
// line or nothing;
// the byte orders of 0xC1 and 0xCC and where 0xCC's affix goes; and the readers' bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/speech_filters.h"
#include "handlers/speech_handlers.h"
#include "net/dispatch_table.h"
#include "tests/windows/window_fixture.h"
#include "tools/testshard/lib/shard_speech.h"
#include "windows/bark_gump.h"

namespace {

using wintest::Bytes;
using worldtest::Mob;

constexpr uint32_t kKnown = 0x70, kUnknown = 0x999, kIgnored = 0x0BADF00D, kIgnoredAway = 0x0BADF00E,
                   kNone = 0xFFFFFFFFu;

enum class Shown { Bark, Line, Nothing };
const char* Name(Shown s) { return s == Shown::Bark ? "bark" : s == Shown::Line ? "line" : "nothing"; }

class SpeechPacketsTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    known = MobileAt(Mob(kKnown), {300, 200, 340, 260});
    ignored = MobileAt(Mob(kIgnored), {100, 200, 140, 260});
    speech_filters::ResetForTests();
    AddIgnoreEntry(MakeIgnoreEntry("Pesky Pete", kIgnored));
    AddIgnoreEntry(MakeIgnoreEntry("Pesky Paul", kIgnoredAway));  // not in the world
  }
  void TearDown() override {
    speech_filters::ResetForTests();
    WindowTest::TearDown();
  }
  // Dispatches a packet and tells where its text went.
  Shown Deliver(const testshard::Packet& p, const std::string& text) {
    for (CObj* o : {static_cast<CObj*>(known), static_cast<CObj*>(ignored)}) o->DeleteAllBarks();
    while (CBarkGump* b = SystemMessageColumn()) delete b;
    const std::size_t lines = Journal().size();
    PacketHandlerFor(p[0])(PacketBytes(p.data(), p.size()));
    const bool journalled = Journal().size() > lines;
    if (known->barks && known->barks->text + std::string(known->barks->wideText.begin(), known->barks->wideText.end()) == text)
      return Shown::Bark;
    if (ignored->barks) return Shown::Bark;  // never expected
    if (SystemMessageColumn() && journalled) return Shown::Line;
    return Shown::Nothing;
  }
  CMobile* known = nullptr;
  CMobile* ignored = nullptr;
};

TEST_F(SpeechPacketsTest, EveryKindFromEverySpeakerGoesToABarkALineOrNowhere) {
  struct Speaker {
    uint32_t serial;
    const char* what;
  };
  const Speaker speakers[] = {{kKnown, "known"},
                              {kUnknown, "unknown"},
                              {kIgnored, "ignored"},
                              {kIgnoredAway, "ignored and out of the world"},
                              {kNone, "none"}};
  for (int kind = 0; kind <= 12; ++kind) {
    for (const Speaker& s : speakers) {
      for (bool unicode : {false, true}) {
        const std::string text = "said " + std::to_string(kind);
        Shown want;
        if (unicode) {
          if (kind == 1 || kind == 5 || kind >= 10) want = Shown::Nothing;
          else if (s.serial == kIgnored || s.serial == kIgnoredAway) want = Shown::Nothing;
          else want = s.serial == kKnown ? Shown::Bark : Shown::Line;
        } else {
          if (kind == 1) want = Shown::Line;  // no ignore check
          else if (kind == 5 || kind >= 11) want = Shown::Nothing;
          else if (s.serial == kIgnored || s.serial == kIgnoredAway) want = Shown::Nothing;
          else want = s.serial == kKnown ? Shown::Bark : Shown::Line;
        }
        const testshard::Packet p =
            unicode ? testshard::MakeUnicodeSpeech(s.serial, static_cast<uint8_t>(kind), 52, 3, "Orc",
                                                   std::u16string(text.begin(), text.end()))
                    : testshard::MakeAsciiSpeech(s.serial, static_cast<uint8_t>(kind), 52, 3, "Orc", text);
        EXPECT_STREQ(Name(Deliver(p, text)), Name(want))
            << (unicode ? "0xAE" : "0x1C") << " kind " << kind << " from " << s.what;
      }
    }
  }
}

TEST_F(SpeechPacketsTest, KindsShapeTheJournalTheStackAndTheSystemLine) {
  auto deliver = [](const testshard::Packet& p) { PacketHandlerFor(p[0])(PacketBytes(p.data(), p.size())); };
  deliver(testshard::MakeAsciiSpeech(kNone, 1, 0, 3, "", "restart soon"));
  deliver(testshard::MakeAsciiSpeech(kKnown, 1, 0, 3, "Orc", "hear me"));
  deliver(testshard::MakeAsciiSpeech(kKnown, 0, 0, 3, "Orc", "grr"));
  deliver(testshard::MakeAsciiSpeech(kKnown, 6, 0, 3, "Orc", "an orc"));
  deliver(testshard::MakeAsciiSpeech(kKnown, 10, 0, 3, "Orc", "sticky"));
  deliver(testshard::MakeAsciiSpeech(kKnown, 7, 0, 3, "Orc", "replaced"));
  const std::vector<std::string> j = Journal();
  ASSERT_GE(j.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(j.end() - 6, j.end()),
            (std::vector<std::string>{"[System]: restart soon", "Orc: hear me", "Orc: grr", "You see: an orc",
                                      "Orc: sticky", "Orc: replaced"}));
  std::vector<std::string> stack;
  for (CBarkGump* b = known->barks; b; b = b->nextBark) stack.push_back(b->text);
  EXPECT_EQ(stack, (std::vector<std::string>{"replaced", "sticky"})) << "kind 7 keeps the sticky kind 10";
}

TEST_F(SpeechPacketsTest, LocalizedArgumentsComeInOppositeByteOrdersAndTheAffixGoesByItsMode) {
  SpeechFields f;
  const testshard::Packet c1 = testshard::MakeLocalizedMessage(kKnown, 0, 0, 500011, "Orc", u"Orc\t\u00e9t\u00e9");
  ASSERT_TRUE(ReadClilocMessage(PacketBytes(c1.data(), c1.size()), f));
  EXPECT_EQ(f.message, 500011u);
  EXPECT_EQ(f.name, "Orc");
  EXPECT_EQ(f.arguments, u"Orc\t\u00e9t\u00e9");
  const testshard::Packet cc = testshard::MakeAffixedMessage(kKnown, 0, 0, 500003, 3, "Orc", "Hey! ", u"Orc\t5");
  SpeechFields g;
  ASSERT_TRUE(ReadClilocAffixMessage(PacketBytes(cc.data(), cc.size()), g));
  EXPECT_EQ(g.affixMode, 3);
  EXPECT_EQ(g.affix, "Hey! ");
  EXPECT_EQ(g.arguments, u"Orc\t5");

  // The affix goes before the message in modes 1, 3 and 5, after it in 0, 2 and 4.
  const std::u16string base = BuildLocalizedText(g, false);
  for (uint8_t mode = 0; mode <= 6; ++mode) {
    g.affixMode = mode;
    const std::u16string t = BuildLocalizedText(g, true);
    if (mode == 6)
      EXPECT_EQ(t, base);
    else if (mode % 2)
      EXPECT_EQ(t, u"Hey! " + base) << int(mode);
    else
      EXPECT_EQ(t, base + u"Hey! ") << int(mode);
  }
  // Modes 2 and 3 show as system lines, 0, 1, 4 and 5 over the speaker, others not at all.
  for (uint8_t mode : {0, 1, 2, 3, 4, 5, 6}) {
    const testshard::Packet p = testshard::MakeAffixedMessage(kKnown, 0, 0, 500003, mode, "Orc", "!", u"");
    const std::u16string shown = mode % 2 ? u"!" + base : base + u"!";
    const Shown want = mode == 6 ? Shown::Nothing : mode == 2 || mode == 3 ? Shown::Line : Shown::Bark;
    EXPECT_STREQ(Name(Deliver(p, std::string(shown.begin(), shown.end()))), Name(want)) << int(mode);
  }
}

TEST_F(SpeechPacketsTest, TheReadersStopAtThePacketsEndWhateverItSays) {
  // A 30-byte name without its 0 and a text without its 0 up to the packet's end.
  testshard::Packet p = testshard::MakeAsciiSpeech(kKnown, 0, 0, 3, "", "");
  p.resize(14);
  p.insert(p.end(), 30, 'N');
  p.insert(p.end(), {'e', 'n', 'd'});
  p[1] = 0, p[2] = static_cast<uint8_t>(p.size());
  SpeechFields f;
  ASSERT_TRUE(ReadAsciiSpeech(PacketBytes(p.data(), p.size()), f));
  EXPECT_EQ(f.name, std::string(30, 'N'));
  EXPECT_EQ(f.text, "end");
  // A length field that claims more than arrived: the read ends at the bytes present.
  p[1] = 0x10;
  ASSERT_TRUE(ReadAsciiSpeech(PacketBytes(p.data(), p.size()), f));
  EXPECT_EQ(f.text, "end");
  // Too short for the name: ignored.
  p.resize(20);
  p[1] = 0, p[2] = 20;
  EXPECT_FALSE(ReadAsciiSpeech(PacketBytes(p.data(), p.size()), f));

  // 0xC1's arguments with an odd last byte: it is dropped.
  testshard::Packet c1 = testshard::MakeLocalizedMessage(kKnown, 0, 0, 500011, "Orc", u"");
  c1.resize(c1.size() - 2);
  c1.insert(c1.end(), {'A', 0, 'B'});
  c1[1] = 0, c1[2] = static_cast<uint8_t>(c1.size());
  ASSERT_TRUE(ReadClilocMessage(PacketBytes(c1.data(), c1.size()), f));
  EXPECT_EQ(f.arguments, u"A");

  // An over-long 0xAE is taken to 2,048 units; a localized text is kept within 1,023.
  const testshard::Packet ae = testshard::MakeUnicodeSpeech(kKnown, 0, 0, 3, "Orc", std::u16string(3000, u'x'));
  ASSERT_TRUE(ReadUnicodeSpeech(PacketBytes(ae.data(), ae.size()), f));
  EXPECT_EQ(f.wide.size(), kUnicodeSpeechUnits);
  PacketHandlerFor(0xAE)(PacketBytes(ae.data(), ae.size()));
  ASSERT_NE(known->barks, nullptr);
  EXPECT_EQ(known->barks->wideText.size(), CBarkGump::kTextLimit);
  SpeechFields big;
  big.message = 500011;
  big.arguments = std::u16string(600, u'a') + u"\t" + std::u16string(600, u'b');
  EXPECT_LE(BuildLocalizedText(big, false).size(), 1023u);
}

}  // namespace
