// Speech keywords, the ignore and obscene-word lists with the masking of listed words, and the
// character-name rules.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/character_names.h"
#include "core/ks_report.h"
#include "core/speech_filters.h"
#include "core/speech_keywords.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/speech_writers.h"

namespace {

// The lists under test live in global state, so each test starts from a reset and from a fresh
// folder that is also the working directory. That lets Write and Read use bare file names.
// Warnings are collected in warnings_; reports of other levels are dropped.
class SpeechListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testenv::UseFreshProgramFolder("speech");
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    speech_filters::ResetForTests();
    speech_keywords::ResetForTests();
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) {
      if (level == ReportLevel::Warning) warnings_.push_back(text);
    });
  }
  void TearDown() override {
    // The sink's lambda holds this fixture's address, so it has to be gone before the fixture is
    // destroyed.
    KSReport::SetSinkForTests(nullptr);
    speech_filters::ResetForTests();
  }
  void Write(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> Read(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  std::string folder_;
  std::vector<std::string> warnings_;
};

TEST_F(SpeechListsTest, SpeechKeywordsAreReadFromBigEndianRecords) {
  // The id 0x0102 has two different bytes, so reading them in the wrong order would give 0x0201
  // and fail the check below.
  Write("speech.mul", sampledata::BuildSpeechMul({{0x0102, "*bank*"}, {7, "hail"}}));
  LoadSpeechKeywords();
  ASSERT_EQ(SpeechKeywords().size(), 2u);
  EXPECT_EQ(SpeechKeywords()[0].id, 0x0102);
  EXPECT_EQ(SpeechKeywords()[0].text, "*bank*");
  EXPECT_EQ(SpeechKeywords()[1].text, "hail");
}

TEST_F(SpeechListsTest, AKeywordIdBeyondTwelveBitsIsRefusedAndTheListGoesOn) {
  // 4095 is the largest id that fits in twelve bits and 4096 the first that does not. The record
  // after it shows that the parser steps over the refused one by its length and stays aligned.
  const std::vector<uint8_t> b = sampledata::BuildSpeechMul({{4095, "last"}, {4096, "too big"}, {7, "after"}});
  std::vector<SpeechKeyword> k = ParseSpeechKeywords(b.data(), b.size());
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0].id, 4095);
  EXPECT_EQ(k[1].text, "after");
  // One warning names the refused id (the report's own start-up note may come before it).
  int named = 0;
  for (const std::string& w : warnings_) named += w.find("keyword id 4096") != std::string::npos;
  EXPECT_EQ(named, 1);
}

TEST_F(SpeechListsTest, AKeywordRunningPastTheEndEndsTheListWithAWarning) {
  std::vector<uint8_t> b = sampledata::BuildSpeechMul({{1, "one"}});
  // A record header with id 2 and length 50, followed by just two bytes of text. The record before
  // it is complete and must survive.
  std::vector<uint8_t> cut = {0, 2, 0, 50, 'x', 'y'};
  b.insert(b.end(), cut.begin(), cut.end());
  std::vector<SpeechKeyword> k = ParseSpeechKeywords(b.data(), b.size());
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(k[0].text, "one");
  EXPECT_FALSE(warnings_.empty());
  // A missing file leaves the list empty; only the file layer notes the miss.
  warnings_.clear();
  // This test wrote no speech.mul into its fresh folder, so the load meets a missing file.
  LoadSpeechKeywords();
  EXPECT_TRUE(SpeechKeywords().empty());
  for (const std::string& w : warnings_) EXPECT_EQ(w.find("LoadSpeechKeywords"), std::string::npos) << w;
}

TEST_F(SpeechListsTest, AnIgnoreFileOf68BytesYieldsTwoEntriesAndAPartialRecordIsDropped) {
  // A record takes 34 bytes, a 30-byte name field and a 4-byte serial, so two entries make 68.
  std::vector<uint8_t> b = EncodeIgnoreList({MakeIgnoreEntry("Pete", 0x01020304), MakeIgnoreEntry("Ann", 9)});
  ASSERT_EQ(b.size(), 68u);
  // With 69 bytes the parser finds two whole records and one byte left over, which it drops with a
  // warning.
  b.push_back(1);
  Write("ignore.lst", b);
  LoadSpeechFilterLists();
  ASSERT_EQ(IgnoreList().size(), 2u);
  EXPECT_STREQ(IgnoreList()[0].name.data(), "Pete");
  EXPECT_TRUE(IsIgnoredSerial(0x01020304));
  EXPECT_TRUE(IsIgnoredSerial(9));
  EXPECT_FALSE(IsIgnoredSerial(10));
  EXPECT_FALSE(warnings_.empty());
}

TEST_F(SpeechListsTest, ListsKeepTheirCapacitiesAndNamesAreCutInsideTheirField) {
  std::vector<IgnoreEntry> many;
  // Five more entries than the 20 the list can hold; the surplus is ignored on parsing.
  for (int i = 0; i < 25; ++i) many.push_back(MakeIgnoreEntry("x", static_cast<uint32_t>(i)));
  std::vector<uint8_t> b = EncodeIgnoreList(many);
  std::memset(b.data(), 'N', 30);  // a name filling its whole field, with no terminator
  EXPECT_EQ(ParseIgnoreList(b.data(), b.size()).size(), 20u);
  // The last byte of the 30-byte field is kept for the terminator, so 30 letters N come back as 29
  // and the name is still a valid C string.
  EXPECT_EQ(std::strlen(ParseIgnoreList(b.data(), b.size())[0].name.data()), 29u);

  // Ninety words exceed the capacity of 80, and the first, with 40 units, is cut to 29 in the same
  // way as a name.
  std::vector<std::u16string> words(90, u"word");
  words[0] = std::u16string(40, u'w');
  std::vector<uint8_t> w = EncodeObsceneWordList(words);
  std::vector<std::u16string> parsed = ParseObsceneWordList(w.data(), w.size());
  EXPECT_EQ(parsed.size(), 80u);
  EXPECT_EQ(parsed[0].size(), 29u);
}

TEST_F(SpeechListsTest, ObsceneWordFilesEndLinesAtEitherLineEndAndSkipEmptyLines) {
  // Raw units before the shift: "one" CR LF "two" LF CR LF "three" CR.
  std::u16string raw = u"one\r\ntwo\n\r\nthree\r";
  std::vector<uint8_t> b;
  // The file holds each unit with the shift added, low byte first. The cast to 16 bits lets a sum
  // beyond 0xFFFF wrap around.
  for (char16_t u : raw) {
    uint16_t v = static_cast<uint16_t>(u + kObsceneListShift);
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }
  std::vector<std::u16string> words = ParseObsceneWordList(b.data(), b.size());
  // CR and LF each end a line, so a CR LF pair also yields an empty line between the two, and
  // skipping empty lines leaves three words.
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0], u"one");
  EXPECT_EQ(words[1], u"two");
  EXPECT_EQ(words[2], u"three");
}

TEST_F(SpeechListsTest, SavedListsReadBackTheSame) {
  ASSERT_TRUE(AddObsceneWord(u"darn"));
  ASSERT_TRUE(AddIgnoreEntry(MakeIgnoreEntry("Griefer", 77)));
  ASSERT_TRUE(SaveSpeechFilterList(0));
  ASSERT_TRUE(SaveSpeechFilterList(1));
  // Emptying the lists in memory proves that what is checked below came from the files.
  speech_filters::ResetForTests();
  LoadSpeechFilterLists();
  ASSERT_EQ(ObsceneWordList().size(), 1u);
  EXPECT_EQ(ObsceneWordList()[0], u"darn");
  EXPECT_TRUE(IsIgnoredSerial(77));
  // One entry gives one record of 34 bytes, so the file has no header or trailer.
  EXPECT_EQ(Read("ignore.lst").size(), 34u);
}

struct MaskCase {
  std::vector<std::u16string> words;
  std::u16string text;
  std::u16string masked;
};

// The mask is computed from the unit as it stands in the text, not from the listed word. 'D' is
// 68, and 68 % 7 = 5 gives '&', while 'd' is 100, and 100 % 7 = 2 gives '#'. The search resumes
// behind a masked occurrence, so "aaa" keeps its last letter. The accented case shows that folding
// reaches beyond ASCII.
TEST_F(SpeechListsTest, MaskingReplacesEveryOccurrenceIgnoringCase) {
  // Each unit u of an occurrence becomes "!@#$%&*"[u % 7].
  const MaskCase cases[] = {
      {{u"darn"}, u"Darn it, darn it all", u"&*#& it, #*#& it all"},
      {{u"darn", u"it"}, u"darn it", u"#*#& !%"},
      {{u"abc"}, u"xyz", u"xyz"},
      {{u"aa"}, u"aaa", u"**a"},
      {{u"!!"}, u"!!!!", u"&&&&"},
      // "@" masks to itself: a search that started over after each replacement would never end.
      {{u"@"}, u"a@b@", u"a@b@"},
      {{u"\u00e9t\u00e9"}, u"\u00c9T\u00c9 \u00e9t\u00e9", u"&!& #%#"},
  };
  for (const MaskCase& c : cases) {
    // Words left from an earlier case would mask text in this one: "it" is listed in the second
    // case alone.
    speech_filters::ResetForTests();
    for (const std::u16string& w : c.words) ASSERT_TRUE(AddObsceneWord(w));
    std::u16string t = c.text;
    // Masking works in place and keeps the length, so the string's own buffer can be handed over.
    MaskObsceneWords(t.data());
    EXPECT_EQ(t, c.masked);
  }
}

TEST_F(SpeechListsTest, EightBitMaskingWorksOnTextsOfAnyLength) {
  ASSERT_TRUE(AddObsceneWord(u"darn"));
  std::string text(9000, 'x');
  text += " DARN";
  MaskObsceneWordsA(text.data());
  // The capitals give 68, 65, 82 and 78, whose remainders by 7 are 5, 2, 5 and 1. The word lies
  // behind 9000 other characters, so a working copy of limited size would miss it.
  EXPECT_EQ(text.substr(9000), " &#&@");
  EXPECT_EQ(text.size(), 9005u);
  char* nothing = nullptr;
  // Both forms must return quietly on null.
  MaskObsceneWordsA(nothing);
  MaskObsceneWords(nullptr);
}

// The names come in near pairs that mark where a rule ends. One hyphen between letters passes, but
// a doubled one, one beside a space and one at the start are refused. "Smith" as a word of its own
// is refused, while "Smithers" and "Blacksmith Jo" pass.
TEST_F(SpeechListsTest, CharacterNameRules) {
  struct Case {
    const char* name;
    bool refused;
  } cases[] = {
      {"Lordan", true},        {"gmork", true},           {"Al Smith", true},      {"Smithers", false},
      {"Anne-Marie", false},   {"O'Neil", false},         {"Anne--Marie", true},   {"Anne -Marie", true},
      {"-Anne", true},         {"Anne2", true},           {"", true},              {"Cassandra", false},
      {"Smith Smith", true},   {"Blacksmith Jo", false},  {"Jo Kestra", true},     {"Jo.Mage", true},
      {"Seers", true},         {"Mary", false},
  };
  // Any result other than 0 means refused; which value it is stays unchecked here.
  for (const Case& c : cases) EXPECT_EQ(CheckCharacterName(c.name) != 0, c.refused) << c.name;
}

// The result is an index, or -1 when nothing matches. In "aaab" the pattern "aab" fails at index 0
// after two matching letters, and the search must not skip index 1. An empty pattern matches at 0.
TEST_F(SpeechListsTest, FindNoCaseFindsTheLeftmostOccurrence) {
  struct Case {
    const char* pattern;
    const char* text;
    int at;
  } cases[] = {
      {"SMITH", "al smith", 3}, {"ab", "xxabab", 2},   {"abcab", "abcabcab", 0}, {"aab", "aaab", 1},
      {"long", "lon", -1},      {"", "x", 0},          {"x", "", -1},            {"anpanman", "xanpanmanx", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindNoCase(c.pattern, c.text), c.at) << c.pattern << " in " << c.text;
  // A plain search would answer 0 here, so -1 shows that a pattern of 100 characters is refused
  // for its length.
  EXPECT_EQ(FindNoCase(std::string(100, 'a').c_str(), std::string(200, 'a').c_str()), -1);
}

TEST_F(SpeechListsTest, FindNoCaseAgreesWithAPlainSearch) {
  // The fixed seed repeats the same 2000 rounds on each run, so a failure can be reproduced. The
  // unsigned arithmetic wraps by definition.
  unsigned seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int round = 0; round < 2000; ++round) {
    std::string text, pattern;
    // Two letters in both cases make partial and overlapping matches frequent. The text has 0 to
    // 39 characters and the pattern 1 to 5, so the pattern is sometimes the longer one.
    for (unsigned n = next() % 40; n; --n) text.push_back("abAB"[next() % 4]);
    for (unsigned n = 1 + next() % 5; n; --n) pattern.push_back("abAB"[next() % 4]);
    int expect = -1;
    // Adding the pattern's size to i, instead of subtracting it from the text's size, avoids
    // unsigned underflow when the pattern is longer. The loop then does not run and -1 stands.
    for (std::size_t i = 0; expect < 0 && i + pattern.size() <= text.size(); ++i)
      if (strncasecmp(text.c_str() + i, pattern.c_str(), pattern.size()) == 0) expect = static_cast<int>(i);
    ASSERT_EQ(FindNoCase(pattern.c_str(), text.c_str()), expect) << pattern << " in " << text;
  }
}

}  // namespace
