// The typed-speech line: keys in both typing modes to the speech mode, the line and the packets;
// the keyword form of 0xAD byte for byte; the throttle's timeline; the server prompt; party lines
// and commands; the recall of the last line; and the command mode of body 987.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "core/language_manager.h"
#include "core/speech_keywords.h"
#include "gump/input_gump.h"
#include "net/prompt_state.h"
#include "platform/headless/headless.h"
#include "tests/gump/draw_stamp_check.h"
#include "net/speech_queue.h"
#include "net/unicode_speech.h"
#include "tests/support/program_folder.h"
#include "tests/windows/window_fixture.h"
#include "tools/sampledata/lib/speech_writers.h"
#include "windows/input_window.h"
#include "world/party.h"

namespace {

using wintest::Bytes;
using wintest::OfId;

Bytes BE(const std::u16string& s) {
  Bytes b;
  for (char16_t c : s) b.insert(b.end(), {static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
  return b;
}

// 0xAD in its plain form, as the client must send it.
Bytes PlainSpeech(uint8_t type, uint16_t hue, uint16_t font, const std::u16string& text) {
  Bytes p = {0xAD, 0, 0, type, static_cast<uint8_t>(hue >> 8), static_cast<uint8_t>(hue),
             static_cast<uint8_t>(font >> 8), static_cast<uint8_t>(font), 'e', 'n', 'u', 0};
  const Bytes units = BE(text);
  p.insert(p.end(), units.begin(), units.end());
  p.insert(p.end(), {0, 0});
  p[1] = static_cast<uint8_t>(p.size() >> 8);
  p[2] = static_cast<uint8_t>(p.size());
  return p;
}

class TypedSpeechTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    player = PlayerAt({300, 200, 340, 260});
    LanguageManager::setUserLanguageCodeString("enu");
    UseHues();
    Config().spamLimit = 1000000;  // no throttle unless a test wants one
    Config().unicodeSpeech = false;
    input = std::make_unique<CInputWindow>();
    TakeSent();
  }
  void TearDown() override {
    input.reset();
    speech_keywords::ResetForTests();
    WindowTest::TearDown();
  }
  static void UseHues() {
    CApp& app = CApp::Instance();
    app.speechHue = 0x34, app.speechFont = 3, app.emoteHue = 0x22, app.emoteFont = 1;
  }
  void Type(const std::u16string& keys) {
    for (char16_t c : keys) input->HandleChar(c);
  }
  CPlayerMobile* player = nullptr;
  std::unique_ptr<CInputWindow> input;
};

// The line stands at the bottom of the game area; a 16-bit line is lifted 25 pixels above the
// display's bottom when the game area is not shorter than the display.
TEST_F(TypedSpeechTest, TheLineStandsAtTheGameAreasBottomOrAboveTheDisplays) {
  ASSERT_EQ(LogicalScreenSize().height, 480);
  struct Case {
    int display;
    bool unicode;
    bool lifted;
  } cases[] = {{768, true, false}, {481, true, false}, {480, true, true}, {400, true, true},
               {480, false, false}, {400, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.display << (c.unicode ? " unicode" : " 8-bit"));
    platform::headless::SetDesktop({32, 640, c.display});
    auto* line = new CInputGump(u"hello", 0x34, 3, c.unicode);
    EXPECT_EQ(line->x, 0);
    EXPECT_EQ(line->y, c.lifted ? c.display - line->height - 25 : 480 - line->height);
    delete line;
  }
  platform::headless::SetDesktop({});
}

// The line's picture is painted anew by every key: its stamp follows the typed text, the mode's
// prefix, hue and font, the caret (shown while no gump has the keyboard focus), the 16-bit font
// and the frame counter; a line nobody types into keeps its stamp.
TEST_F(TypedSpeechTest, TheLinesStampFollowsItsTextModeCaretAndFont) {
  Type(u"h");
  CGump* line = nullptr;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsInputGump()) line = g;
  ASSERT_NE(line, nullptr);
  auto* other = new CGump(500, 10, nullptr, nullptr, 1, 20, 20);
  other->AddGump(nullptr);
  uint32_t now = 100000;
  gumpsvc::Get().tickCount = [&now] { return now; };
  gumptest::ExpectStampFollowsPicture(*line, {
      {"a character typed", [&] { Type(u"i"); }},
      {"one rubbed out", [&] { input->HandleChar(8); }},
      {"the emote mode: its prefix, hue and font", [&] { Type(u"\b: "); }},
      {"typed in it", [&] { Type(u"waves"); }},
      {"the caret goes while another gump has the focus (at the next key)",
       [&] {
         CGumpManager::SetFocus(other);
         input->HandleChar(8);
       }},
      {"and comes back", [&] { CGumpManager::ReleaseFocus(), Type(u"?"); }},
      {"16-bit speech", [&] { Config().unicodeSpeech = true, Type(u"x"); }},
      {"the frame counter", [&] { Config().unicodeSpeech = false, Config().frameCounter = true, Type(u"y"); }},
      {"the rate it counts", [&] { now += 40, Type(u"z"); }},
      {"sent: the line empties", [&] { input->HandleChar(13); }},
  });
  Config().frameCounter = false;
  DrawStamp before;
  ASSERT_TRUE(line->AddDrawStamp(before));
  for (int i = 0; i < 3; ++i) CGumpManager::Update();
  DrawStamp after;
  ASSERT_TRUE(line->AddDrawStamp(after));
  EXPECT_EQ(after.Value(), before.Value());
}

TEST_F(TypedSpeechTest, KeysChooseTheModeAndEnterSendsTheLine) {
  struct Case {
    bool unicode;
    int body;
    std::u16string keys;
    int mode;
    std::u16string line;
    std::vector<Bytes> sent;  // after Enter
  };
  const std::vector<Case> cases = {
      {false, 400, u"hello", 0, u"hello", {PlainSpeech(0, 0x34, 3, u"hello")}},
      {true, 400, u"hello", 0, u"hello", {PlainSpeech(0, 0x34, 3, u"hello")}},
      {false, 400, u": waves", 2, u"waves", {PlainSpeech(2, 0x22, 1, u"*waves*")}},
      {false, 400, u":w", 0, u":w", {PlainSpeech(0, 0x34, 3, u":w")}},
      {false, 400, u"! hey", 9, u"hey", {PlainSpeech(9, 0x34, 3, u"hey")}},
      {false, 400, u"; psst", 8, u"psst", {PlainSpeech(8, 0x34, 3, u"psst")}},
      {false, 400, u"! ' calm", 0, u"calm", {PlainSpeech(0, 0x34, 3, u"calm")}},
      {false, 400, u".", 0, u".", {PlainSpeech(0, 0x34, 3, u".")}},
      {false, 987, u".", 5, u"", {}},
      {false, 400, u"caf\u00e9", 0, u"caf\u00e9", {PlainSpeech(0, 0x34, 3, u"caf\u00e9")}},
      // A character beyond the 8-bit range is taken only while typing Unicode.
      {false, 400, u"\u015dx", 0, u"x", {PlainSpeech(0, 0x34, 3, u"x")}},
      {true, 400, u"\u015dx", 0, u"\u015dx", {PlainSpeech(0, 0x34, 3, u"\u015dx")}},
      {false, 400, u"! a\b", 0, u"", {}},
      {false, 400, u"/", 11, u"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys.begin(), c.keys.end()) + (c.unicode ? " (Unicode)" : ""));
    Config().unicodeSpeech = c.unicode;
    player->graphic = static_cast<uint16_t>(c.body);
    Type(c.keys);
    EXPECT_EQ(input->Mode(), c.mode);
    EXPECT_EQ(input->Line(), c.line);
    input->HandleChar(13);
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_TRUE(input->Line().empty());
    EXPECT_EQ(input->Mode(), 0);
  }
}

TEST_F(TypedSpeechTest, TheLineStopsAt128CharactersOr600Pixels) {
  Type(std::u16string(200, u'a'));
  EXPECT_EQ(input->Line().size(), static_cast<std::size_t>(CInputWindow::kMaxLineWidth / gumptest::kBuiltinGlyphWidth));
  // A narrower font lets 128 in, and not one more.
  gumpsvc::Get().stringWidthN = [](int, int n, const char*) { return n; };
  Type(std::u16string(200, u'a'));
  EXPECT_EQ(input->Line().size(), 128u);
  // The line gump shows the mode's prefix and the caret.
  input->HandleChar(13);
  Type(u"! loud");
  EXPECT_EQ(input->ShownText(), u"Yell: loud_");
  ASSERT_NE(input->LineGump(), nullptr);
  EXPECT_EQ(input->LineGump()->y + input->LineGump()->height, 480);
}

TEST_F(TypedSpeechTest, KeywordsGoAsTwelveBitIdsBeforeTheUtf8Text) {
  const std::vector<SpeechKeyword> table = {
      {"bank", 5},  {"*bank*", 5}, {"guard*", 7}, {"*guard", 8}, {"*help*", 9}, {"*a*b*", 10}, {"vendor buy", 11}};
  struct Case {
    const char* text;
    std::vector<uint16_t> ids;
  };
  const Case cases[] = {
      {"bank", {5}},                       // exact and whole word: one id, once
      {"guards help", {7, 9}},             // begins with, whole word
      {"call the guard", {8}},             // ends with
      {"helpful", {}},                     // not a whole word
      {"a, help! b", {9}},                 // punctuation bounds a word
      {"vendor buy", {11}},
      {"ab", {}},                          // three stars match nothing
  };
  for (const Case& c : cases) EXPECT_EQ(MatchSpeechKeywords(c.text, table), c.ids) << c.text;

  // Two ids: the count and both ids in 12 bits each, then the text and its 0.
  PacketBuffer p;
  BuildKeywordSpeech(p, 0, 0x34, 3, "enu", {0x007, 0xABC}, "Guards help");
  const Bytes want = {0xAD, 0x00, 0x1D, 0xC0, 0x00, 0x34, 0x00, 0x03, 'e', 'n', 'u', 0,
                      0x00, 0x20, 0x07, 0xAB, 0xC0, 'G', 'u', 'a', 'r', 'd', 's', ' ', 'h', 'e', 'l', 'p', 0};
  EXPECT_EQ(Bytes(p.data(), p.data() + p.size()), want);

  // Through the line: the sample's keywords, a line in capitals, an emote that goes plain.
  const std::string folder = testenv::UseFreshProgramFolder("keywords");
  ASSERT_EQ(chdir(folder.c_str()), 0);
  const std::vector<uint8_t> mul = sampledata::BuildSpeechMul({{0x002, "*bank*"}, {0x002, "bank"}});
  std::ofstream("speech.mul", std::ios::binary).write(reinterpret_cast<const char*>(mul.data()),
                                                      static_cast<std::streamsize>(mul.size()));
  LoadSpeechKeywords();
  UseHues();
  ASSERT_EQ(SpeechKeywords().size(), 2u);
  Type(u"BANK");
  input->HandleChar(13);
  const std::vector<Bytes> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][3], 0xC0);
  EXPECT_EQ(Bytes(sent[0].begin() + 12, sent[0].end()), (Bytes{0x00, 0x10, 0x02, 'B', 'A', 'N', 'K', 0}));
  Type(u": bank");
  input->HandleChar(13);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{PlainSpeech(2, 0x22, 1, u"*bank*")});
}

TEST_F(TypedSpeechTest, TheThrottleQueuesALineUntilTheBudgetDrainsBelowTheLimit) {
  Config().spamLimit = 30;
  const uint32_t start = 200000;
  SpeechBudget() = 0;
  SpeechBudgetLastDrain() = start;
  const std::u16string forty(40, u'w');
  Type(forty);
  input->HandleChar(13);
  EXPECT_EQ(TakeSent().size(), 1u);
  EXPECT_EQ(SpeechBudget(), 40);
  Type(u"again");
  input->HandleChar(13);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(SpeechQueueLength(), 1u);
  EXPECT_EQ(Journal().back(), "[Spam detected, speech queued for 0 seconds]");
  // The world step drains and sends: every 76 ms, out once the budget is below 30.
  uint32_t sentAt = 0;
  for (uint32_t t = start + 76; t < start + 1000 && !sentAt; t += 76) {
    DrainSpeechBudget(t);
    UpdateSpeechQueue();
    if (!TakeSent().empty()) sentAt = t;
  }
  // Each step drains 2 (76 x 30 / 1000, whole characters): below 30 at the sixth, 456 ms.
  EXPECT_EQ(sentAt, start + 6 * 76);
  // A spam limit below 1 counts as 1: the report divides by it.
  Config().spamLimit = 0;
  EXPECT_EQ(SpamLimit(), 1);
  SpeechBudget() = 5;
  Type(u"x");
  input->HandleChar(13);
  EXPECT_EQ(Journal().back(), "[Spam detected, speech queued for 4 seconds]");
}

TEST_F(TypedSpeechTest, APendingPromptTakesTheLineAndEscapeAnswersItEmpty) {
  // An 8-bit prompt gets the 8-bit line as typed; a line typed in Unicode loses what lies above 127.
  for (const bool unicodeTyping : {false, true}) {
    SCOPED_TRACE(unicodeTyping ? "Unicode typing" : "8-bit typing");
    Config().unicodeSpeech = unicodeTyping;
    ThePrompt() = PromptState{true, false, 0x01020304, 7};
    Type(u"caf\u00e9 ok");
    input->HandleChar(13);
    const std::vector<Bytes> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    Bytes ascii = {0x9A, 0x00, 0x00, 1, 2, 3, 4, 0, 0, 0, 7, 0, 0, 0, 1, 'c', 'a', 'f'};
    if (!unicodeTyping) ascii.push_back(0xE9);
    ascii.insert(ascii.end(), {' ', 'o', 'k', 0});
    ascii[2] = static_cast<uint8_t>(ascii.size());
    EXPECT_EQ(sent[0], ascii);
    EXPECT_FALSE(ThePrompt().pending);
  }
  Config().unicodeSpeech = false;
  std::vector<Bytes> sent;

  ThePrompt() = PromptState{true, true, 0x01020304, 7};
  input->AnswerPrompt(0, u"");
  sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (Bytes{0xC2, 0x00, 0x13, 1, 2, 3, 4, 0, 0, 0, 7, 0, 0, 0, 0, 'e', 'n', 'u', 0}));
  EXPECT_FALSE(ThePrompt().pending);
  EXPECT_FALSE(ThePrompt().unicode);
}

TEST_F(TypedSpeechTest, PartyLinesGoToTheMembersOrBecomeNotesToSelf) {
  // Not in a party: notes to self.
  Type(u"/whatever");
  input->HandleChar(13);
  Type(u"/rem");
  input->HandleChar(13);
  EXPECT_TRUE(TakeSent().empty());
  const std::vector<std::string> j = Journal();
  EXPECT_EQ(std::vector<std::string>(j.end() - 2, j.end()),
            (std::vector<std::string>{"Note to self: whatever", "You are not in a party."}));

  PartyMemberTable& party = Party();
  party.slots[0].serial = 0x55;
  std::snprintf(party.slots[0].name, sizeof party.slots[0].name, "Bob");
  party.slots[1].serial = player->serial;
  Type(u"/1 hi there");
  EXPECT_EQ(input->ShownText(), u"Tell [Bob]: 1 hi there_");
  input->HandleChar(13);
  Type(u"/quit");
  input->HandleChar(13);
  Type(u"/All of you");
  input->HandleChar(13);
  const Bytes hiThere = BE(u"hi there"), all = BE(u"All of you");
  Bytes priv = {0xBF, 0, 0, 0, 6, 3, 0, 0, 0, 0x55};
  priv.insert(priv.end(), hiThere.begin(), hiThere.end());
  priv.insert(priv.end(), {0, 0});
  priv[2] = static_cast<uint8_t>(priv.size());
  Bytes quit = {0xBF, 0, 10, 0, 6, 2, 0, 0, 0x0F, 0};
  Bytes pub = {0xBF, 0, 0, 0, 6, 4};
  pub.insert(pub.end(), all.begin(), all.end());
  pub.insert(pub.end(), {0, 0});
  pub[2] = static_cast<uint8_t>(pub.size());
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{priv, quit, pub}));

  // Party texts are cut to what the server's 248-byte buffer takes.
  Config().spamLimit = 1000000;
  gumpsvc::Get().stringWidthN = [](int, int n, const char*) { return n; };
  Type(u"/" + std::u16string(127, u'p'));
  input->HandleChar(13);
  Type(u"/1 " + std::u16string(125, u'q'));
  input->HandleChar(13);
  const std::vector<Bytes> cut = TakeSent();
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].size(), 248u);
  EXPECT_EQ(cut[1].size(), 248u);
}

TEST_F(TypedSpeechTest, CtrlQRecallsTheLastLineAndSwallowsTheNextCharacter) {
  Type(u"! loud");
  input->HandleChar(13);
  TakeSent();
  HoldKeys(false, true);
  EXPECT_TRUE(input->HandleKeyDown('Q', 0));
  HoldKeys(false);
  input->HandleChar(0x11);  // the control character the chord produces
  EXPECT_EQ(input->Line(), u"loud");
  EXPECT_EQ(input->Mode(), 9);
  // Keys while the line holds text are swallowed; Alt+F4 never is.
  EXPECT_TRUE(input->HandleKeyDown(0x26, 0));
  HoldKeys(true);
  EXPECT_FALSE(input->HandleKeyDown(0x73, 0));
  HoldKeys(false);
}

TEST_F(TypedSpeechTest, TheCommandModeOfBody987RunsItsCommandsOrSpeaksTheLine) {
  player->graphic = 987;
  Type(u".next goblins");
  input->HandleChar(13);
  Type(u"=hello");
  input->HandleChar(13);
  const std::vector<Bytes> sent = TakeSent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (Bytes{0x12, 0x00, 0x0C, 218, 'g', 'o', 'b', 'l', 'i', 'n', 's', 0}));
  EXPECT_EQ(sent[1], PlainSpeech(0, 0x34, 3, u"=hello"));
  // Another body's command line is dropped.
  player->graphic = 400;
  input->SetSpeechMode(CInputWindow::kCommand);
  Type(u"next x");
  input->HandleChar(13);
  EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
