// Language files: sections and their parser, the language manager's choice of language and its
// memory of loaded and missing sections, and localized messages with their argument tokens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/cliloc.h"
#include "core/ks_report.h"
#include "core/language_codes.h"
#include "core/language_manager.h"
#include "core/language_section.h"
#include "core/string16.h"
#include "platform/profile_strings.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/iff_writer.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/language_writers.h"

namespace {

using sampledata::SectionContent;

// Turns UTF-16 into plain text so that a failed check prints something readable. Anything from 128
// up becomes '?', so texts with such characters are compared as std::u16string instead.
std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

class LanguageTest : public ::testing::Test {
 protected:
  // The sample files have to be written, and the folder entered, before a test calls
  // LanguageManager::startup, and the writers registered before the files are written. The manager
  // is reset but not started: startup reads sLanguage, so a test can still put another language
  // there first. The sink goes in last and gathers just what the test itself causes.
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    std::string folder = testenv::UseFreshProgramFolder("language");
    sampledata::RegisterLanguageWriters();
    ASSERT_TRUE(sampledata::WriteInstallation(folder));
    ASSERT_EQ(chdir(folder.c_str()), 0);
    LanguageManager::ResetForTests();
    platform::ClearProfileStringsForTests();
    platform::SetProfileStringForTests("intl", "sLanguage", "enu");
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) {
      if (level == ReportLevel::Error) errors_.push_back(text);
      if (level == ReportLevel::Warning) warnings_.push_back(text);
    });
  }
  // The sink is removed first, since it points at this fixture, and then the manager and the
  // profile strings go back to empty for the next test.
  void TearDown() override {
    KSReport::SetSinkForTests(nullptr);
    LanguageManager::ResetForTests();
    platform::ClearProfileStringsForTests();
  }
  // Looks for a part of the text in the warnings gathered since the test began or last cleared the
  // list.
  bool Warned(const std::string& part) const {
    for (const std::string& w : warnings_)
      if (w.find(part) != std::string::npos) return true;
    return false;
  }
  bool Erred(const std::string& part) const {
    for (const std::string& e : errors_)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> errors_, warnings_;
};

TEST_F(LanguageTest, MessageNumbersChooseTheirSectionFileAndEntry) {
  struct Case {
    int32_t n;
    const char* file;
    // From 1000000 the thousands above the base choose the file and the remainder the entry:
    // 1044579 gives 44 and 579, and 2999999 gives 1999 and 999. From 3000000 the files are named
    // intloc, so 3006160 is entry 160 of intloc06. File numbers have at least two digits. Numbers
    // around 500000 belong to cliloc-1, where 499999 becomes entry -1 rather than moving to
    // another file.
    int32_t entry;
  } cases[] = {
      {500123, "cliloc-1", 123}, {500000, "cliloc-1", 0},  {499999, "cliloc-1", -1},
      {1002005, "cliloc02", 5},  {1044579, "cliloc44", 579}, {2999999, "cliloc1999", 999},
      {3001000, "intloc01", 0},  {3006160, "intloc06", 160},
  };
  for (const Case& c : cases) {
    ClilocLocation l = LocateCliloc(c.n);
    EXPECT_EQ(l.file, c.file) << c.n;
    EXPECT_EQ(l.entry, c.entry) << c.n;
  }
}

TEST_F(LanguageTest, MessagesComeFromTheSampleSectionsOrBecomeErrorTextsWithTheirNumber) {
  LanguageManager::startup();
  struct Case {
    int32_t n;
    const char* text;
  } cases[] = {
      {500000, "You cannot do that."},
      {500005, "That is too heavy."},
      {1002005, "A lantern"},
      {1044579, "Shard List"},
      {3001000, "Kestra Online"},
      {1064001, "<BODY LINK=#80C0FF><CENTER><H2>Rules</H2></CENTER>Be kind, trade fair, and "
                "<A HREF=\"https://kestra.example/rules\">read them all</A>.</BODY>"},
      {500999, "Error (TID): Null string : 500999"},
      {1002007, "Error (TID): Null string : 1002007"},
      {1500000, "Error (TID): Null string : 1500000"},
      {499999, "Error (TID): Line number less than zero : 499999"},
  };
  for (const Case& c : cases) EXPECT_EQ(Narrow(GetClilocString(c.n)), c.text) << c.n;
}

TEST_F(LanguageTest, AMessageMissingInTheUsersLanguageIsTakenFromEnglish) {
  // Set before startup, which is when the user's language is chosen.
  platform::SetProfileStringForTests("intl", "sLanguage", "deu");
  LanguageManager::startup();
  EXPECT_STREQ(LanguageManager::getUserLanguageCodeString(), "deu");
  EXPECT_EQ(Narrow(GetClilocString(500000)), "Das kannst du nicht tun.");
  // The German section is loaded but lacks this entry, so the fallback works for single messages
  // as well as for whole sections.
  EXPECT_EQ(Narrow(GetClilocString(500005)), "That is too heavy.");
  // A section that has no German file at all comes from the English one.
  EXPECT_EQ(Narrow(GetClilocString(1044579)), "Shard List");
}

TEST_F(LanguageTest, AMissingSectionIsLookedForOnDiskOnlyOnce) {
  LanguageManager::startup();
  int before = LanguageManager::diskLookups();
  // 1500001 belongs to section 500, which has no file. The failed search costs disk lookups once
  // and is then remembered.
  EXPECT_EQ(Narrow(GetClilocString(1500001)), "Error (TID): Null string : 1500001");
  int after = LanguageManager::diskLookups();
  EXPECT_GT(after, before);
  // Asks for 1500002 to 1500006, all in the same absent section, so the count must stand still.
  for (int i = 0; i < 5; ++i) GetClilocString(1500002 + i);
  EXPECT_EQ(LanguageManager::diskLookups(), after);
  // Loaded sections are answered from memory too.
  GetClilocString(500000);
  // Taken after the first message of the section, so that any lookup needed to load it is not held
  // against the two that follow.
  int loaded = LanguageManager::diskLookups();
  GetClilocString(500001);
  GetClilocString(500002);
  EXPECT_EQ(LanguageManager::diskLookups(), loaded);
}

TEST_F(LanguageTest, TheUserLanguageComesFromTheSystemLanguageWhenTheListHasIt) {
  struct Case {
    const char* profile;  // null: the system gives no "sLanguage"
    const char* user;
    bool warned;
  } cases[] = {
      {"deu", "deu", false},
      {"ENG", "ENG", false},
      {"xyz", "enu", true},
      {nullptr, "enu", true},  // the fallback "default" is cut to "def", which no language has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile ? c.profile : "(none)");
    // Without the reset, the language chosen in the previous case could remain. The warnings are
    // cleared for the same reason.
    LanguageManager::ResetForTests();
    warnings_.clear();
    // An empty profile string is how the test says that the system gives no language.
    platform::SetProfileStringForTests("intl", "sLanguage", c.profile ? c.profile : "");
    LanguageManager::startup();
    EXPECT_STREQ(LanguageManager::getUserLanguageCodeString(), c.user);
    EXPECT_EQ(Warned("not supported by the Translation Server"), c.warned);
    ASSERT_NE(LanguageManager::getUserLanguageCode(), nullptr);
  }
}

TEST_F(LanguageTest, LocaleNamesMapToTheSystemsThreeLetterCodes) {
  struct Case {
    const char* locale;
    const char* code;
  } cases[] = {{"de_DE.UTF-8", "deu"}, {"en_GB.UTF-8", "eng"}, {"en_US", "enu"}, {"pt", "ptg"},
               {"zh_TW.Big5", "cht"},  {"fr_CA@euro", "frc"},  {"C", ""},      {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(platform::LanguageCodeFromLocale(c.locale), c.code) << c.locale;
}

TEST_F(LanguageTest, LanguageNamesNumbersAndTheDefault) {
  LanguageManager::startup();
  EXPECT_STREQ(LanguageManager::getLanguageName(), "English");
  EXPECT_STREQ(LanguageManager::getDefaultFileExtension(), "enu");
  // The code is found although it is given in capitals.
  EXPECT_EQ(LanguageManager::getLanguageNumber("DEU"), 7);
  // "enu" is in the list twice: once from the file with number 9 and once built in with number
  // 101. An unknown code gets the built-in entry's number, while null stands for the user's
  // language and finds the file's entry.
  EXPECT_EQ(LanguageManager::getLanguageNumber("xyz"), 101);  // the default language's number
  EXPECT_EQ(LanguageManager::getLanguageNumber(nullptr), 9);  // the user's (the file's "ENU")
  // The file's languages come first (newest first), the built-in default stays last.
  ASSERT_FALSE(LanguageManager::languageCodes().empty());
  EXPECT_STREQ(LanguageManager::languageCodes().back().code, "enu");
  EXPECT_EQ(LanguageManager::languageCodes().back().number, 101);
}

TEST_F(LanguageTest, ForcedLoadsReplaceASectionAndStrictLoadsKeepToTheirLanguage) {
  LanguageManager::startup();
  LanguageSection* a = LanguageManager::loadSection("chat", "enu", "chat", false, false, false);
  ASSERT_NE(a, nullptr);
  // The same pointer comes back, so an ordinary second load is answered from memory.
  EXPECT_EQ(LanguageManager::loadSection("chat", "enu", "chat", false, false, false), a);
  // The fourth argument forces the load. From here on the manager answers with b, as the German
  // request below shows, so the earlier pointer should not be used any more.
  LanguageSection* b = LanguageManager::loadSection("chat", "enu", "chat", true, false, false);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Narrow(b->getStr(0, false)), "New conference...");
  EXPECT_TRUE(Warned("forcing load of section 'chat' from file 'chat'"));
  // Not strict: a German request finds the English section already loaded.
  EXPECT_EQ(LanguageManager::loadSection("chat", "deu", "chat", false, false, false), b);
  // Strict, the search keeps to German and finds nothing. The request above was therefore answered
  // with the English section without filing it as a German one.
  EXPECT_EQ(LanguageManager::findSection("chat", "deu", "chat", true), nullptr);
}

TEST_F(LanguageTest, TheIntroSubtitlesAreLookedUpByFrame) {
  LanguageManager::startup();
  LanguageSection* intro = LanguageManager::loadSection("intro", "enu", "intro", false, false, false);
  ASSERT_NE(intro, nullptr);
  int32_t index = 0;
  // Frame 150 falls in the time of the second subtitle, hence index 1.
  EXPECT_EQ(Narrow(intro->getStrForFrame(150, &index)), "Then the sky broke, and the land broke with it.");
  EXPECT_EQ(index, 1);
  // No subtitle covers frame 95. That is a normal answer, null with an index of -1, and not an
  // error.
  EXPECT_EQ(intro->getStrForFrame(95, &index), nullptr);
  EXPECT_EQ(index, -1);
  LanguageSection* chat = LanguageManager::loadSection("chat", "enu", "chat", false, false, false);
  ASSERT_NE(chat, nullptr);
  // The chat section loads well but carries no timing, so asking it for a frame is reported as an
  // error.
  EXPECT_EQ(chat->getStrForFrame(0, &index), nullptr);
  EXPECT_TRUE(Erred("no frame timing information"));
}

struct FormatCase {
  const char* text;
  // The arguments in one string, separated by tabs: "Ann" tab "50" fills ~1~ with Ann and ~2~ with
  // 50.
  std::u16string args;
  const char* result;
};

TEST_F(LanguageTest, FormatFillsArgumentTokensAndTurnsBadTokensIntoErrorTexts) {
  LanguageManager::startup();
  // A token is a number between tildes, with an optional name after an underscore. An argument or
  // token that begins with # is looked up as a message, so #500000 brings in that message's text
  // and #12, which is no message, fails. One bad token replaces the whole text with an error
  // naming the token and the message, 500003 here. An empty field between two tabs still counts as
  // an argument. An escaped tilde keeps its backslash, and a lone tilde stays as it is.
  const FormatCase cases[] = {
      {"~1_NAME~ gives you ~2_AMOUNT~ gold.", u"Ann\t50", "Ann gives you 50 gold."},
      {"~1_NAME~ gives you ~2_AMOUNT~ gold, ~3~.", u"Ann\t50", "Error (TID): Token Out of Range : 3 : 500003"},
      {"You see: ~1_ITEM~", u"#500000", "You see: You cannot do that."},
      {"You see: ~1_ITEM~", u"#12", "Error (TID): Token Out of Range : 12 : 500003"},
      {"You feel ~#500005~", u"x", "You feel That is too heavy."},
      {"A ~#42~ token", u"x", "Error (TID): Token Out of Range : 42 : 500003"},
      {"Use \\~ here", u"x", "Use \\~ here"},
      {"~1~ and ~2~", u"a\t", "Error (TID): Token Out of Range : 2 : 500003"},  // a trailing tab opens nothing
      {"~1~,~2~,~3~", u"a\t\tc", "a,,c"},
      {"~1~ and ~2~", u"", "~1~ and ~2~"},  // no arguments: unchanged
      {"half ~ open", u"x", "half ~ open"},
  };
  for (const FormatCase& c : cases) {
    std::u16string text;
    // Goes through unsigned char so that a character above 127 would not be sign-extended on its
    // way to 16 bits.
    for (const char* p = c.text; *p; ++p) text.push_back(static_cast<unsigned char>(*p));
    FormatClilocString(text, c.args, 500003);
    EXPECT_EQ(Narrow(text), c.result) << c.text;
  }
}

TEST_F(LanguageTest, TheStringClassFormsAgreeWithTheStdForms) {
  LanguageManager::startup();
  CString16 text;
  GetClilocString(text, 500003);
  // Formats in place: the text fetched above is the pattern and is overwritten by the result. The
  // number is passed again only to be named in an error text.
  FormatClilocString(text, u"Ann\t50", 500003);
  EXPECT_EQ(std::u16string(text.GetText()), u"Ann gives you 50 gold coins.");
  GetClilocString(text, 500999);
  EXPECT_EQ(std::u16string(text.GetText()), u"Error (TID): Null string : 500999");
}

TEST_F(LanguageTest, FormattedTextsAreBoundedWhateverTheServerSends) {
  LanguageManager::startup();
  // Four tokens with 5000 characters each would make 20000. The result must have exactly the
  // limit's length, which shows that it is cut there rather than refused.
  std::u16string text = u"~1~~1~~1~~1~";
  std::u16string huge(5000, u'x');
  FormatClilocString(text, huge, 500003);
  EXPECT_EQ(text.size(), static_cast<std::size_t>(kClilocTextLimit));
  // More than 64 fields: the 65th is not an argument.
  std::u16string many;
  // Supplies 70 fields, so the 65th is really there; token 65 fails because of the limit on fields
  // and not for want of an argument.
  for (int i = 0; i < 70; ++i) many += u"f\t";
  std::u16string t65 = u"~65~";
  FormatClilocString(t65, many, 1);
  EXPECT_EQ(Narrow(t65), "Error (TID): Token Out of Range : 65 : 1");
}

// Parses sections straight from bytes in memory. It builds on LanguageTest to have its sink, and
// with it the Erred and Warned checks.
class SectionParseTest : public LanguageTest {
 protected:
  bool Load(const std::vector<uint8_t>& bytes) { return section_.loadFromBytes(bytes.data(), bytes.size(), "test"); }
  // Used again for several loads within one test, so a failed load must leave it unloaded and
  // still able to take a good section.
  LanguageSection section_;
};

TEST_F(SectionParseTest, NarrowStringsWidenAsUnsignedAndKeyRecordsMapNumbers) {
  SectionContent content;
  content.name = "test";
  // One byte per character. The é is 0xE9, which is negative as a signed char; widened with its
  // sign it would become 0xFFE9 instead of 0x00E9.
  content.charSize = 1;
  content.strings = {u"caf\u00e9", u"second"};
  // Each record pairs the index of a string with the numbers that lead to it: 7 and 9 give string
  // 1, "second", and 3 gives string 0. With such records a number is no longer the index itself,
  // which is why number 0 finds nothing although string 0 exists.
  content.keys = {{1, {7, 9}}, {0, {3}}};
  ASSERT_TRUE(Load(sampledata::BuildLanguageSection(content)));
  EXPECT_EQ(std::u16string(section_.getStr(3, false)), u"caf\u00e9");
  EXPECT_EQ(std::u16string(section_.getStr(9, false)), u"second");
  // The second argument keeps a failed search quiet, so the error list is still empty afterwards.
  EXPECT_EQ(section_.getStr(0, true), nullptr);
  EXPECT_TRUE(errors_.empty());
  // 4 lies between the mapped numbers 3 and 7, so it is within the range but has no string, and
  // gets a different message from a number out of range.
  EXPECT_EQ(section_.getStr(4, false), nullptr);
  EXPECT_TRUE(Erred("LanguageSection::getStr:string number (4) is NULL !"));
}

TEST_F(SectionParseTest, OutOfRangeNumbersReportUnlessQuiet) {
  SectionContent content;
  content.name = "test";
  content.strings = {u"a", u"b"};
  ASSERT_TRUE(Load(sampledata::BuildLanguageSection(content)));
  // Without key records the number is the index, and two strings allow 0 and 1.
  EXPECT_EQ(section_.getStr(2, true), nullptr);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(section_.getStr(-1, false), nullptr);
  EXPECT_TRUE(Erred("given string number (-1) out of range (0-1)"));
}

TEST_F(SectionParseTest, BrokenSectionsAreReportedAndNotLoaded) {
  // Builds a section whose TEXT always holds two strings, whatever count INFO claims. A case can
  // thus be wrong in one value while the rest of the file stays sound.
  auto withInfo = [](const char* code, int32_t charSize, int32_t count, bool extra) {
    sampledata::IffWriter w;
    w.BeginForm("DATA");
    w.BeginForm("LANG");
    w.BeginChunk("INFO");
    w.PutString(code);
    w.PutInt32(charSize);
    w.PutInt32(0);
    w.PutString("test");
    w.PutInt32(0);
    w.PutInt32(count);
    // One int32 more than the parser reads from INFO; it must be noticed when the chunk is closed.
    if (extra) w.PutInt32(0);
    w.EndChunk();
    w.BeginChunk("TEXT");
    w.PutWideString(u"one");
    w.PutWideString(u"two");
    w.EndChunk();
    w.EndForm();
    w.EndForm();
    return w.bytes();
  };
  struct Case {
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {withInfo("enu", 2, 1, false), "TOO MUCH DATA! Check string count."},
      {withInfo("enu", 2, 3, false), "NOT ENOUGH DATA! Check string count."},
      {withInfo("enu", 3, 2, false), "Illegal character size."},
      {withInfo("enu", 2, 0, false), "stringCount <= 0."},
      {withInfo("enu", 2, 2, true), "Extra data in CHUNK INFO."},
      {withInfo("enu", 2, 100000000, false), "stringCount larger than the file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    errors_.clear();
    EXPECT_FALSE(Load(c.bytes));
    // Strings read before the error was found must not leave the section looking loaded.
    EXPECT_FALSE(section_.isLoaded());
    EXPECT_TRUE(Erred(c.message));
  }
  // The same builder with the true values loads, so each failure above is due to the one value
  // that was changed.
  EXPECT_TRUE(Load(withInfo("enu", 2, 2, false)));
}

TEST_F(SectionParseTest, UnknownChunksAreSkippedWithAWarning) {
  sampledata::IffWriter w;
  w.BeginForm("DATA");
  w.BeginForm("LANG");
  w.BeginChunk("INFO");
  w.PutString("enu");
  w.PutInt32(2);
  w.PutInt32(0);
  w.PutString("test");
  w.PutInt32(0);
  w.PutInt32(1);
  w.EndChunk();
  w.BeginChunk("ZZZZ");
  // Three bytes, an odd size, so skipping the chunk also has to pass its pad byte, or TEXT would
  // not be recognised after it.
  w.PutBytes({1, 2, 3});
  w.EndChunk();
  w.BeginChunk("TEXT");
  w.PutWideString(u"kept");
  w.EndChunk();
  w.EndForm();
  w.EndForm();
  ASSERT_TRUE(Load(w.bytes()));
  EXPECT_TRUE(Warned("Ignoring Unexpected FORM or CHUNK."));
  EXPECT_EQ(std::u16string(section_.getStr(0, false)), u"kept");
}

TEST_F(SectionParseTest, LanguageCodesSkipOversizedAndUnexpectedBlocks) {
  sampledata::IffWriter w;
  w.BeginForm("DATA");
  w.BeginForm("LANG");
  w.BeginForm("WIN3");
  w.BeginChunk("CODE");
  // Written in capitals but stored in small letters, as the check on codes[0] shows.
  w.PutString("DEU");
  w.PutInt32(63);
  w.PutString("German");
  w.PutString("Germany");
  w.EndChunk();
  w.BeginChunk("CODE");
  // At 1100 bytes this CODE chunk is passed over with a warning, without becoming an entry. JUNK
  // comes after it, so its own warning proves that the walk went on.
  w.PutBytes(std::vector<uint8_t>(1100, 'a'));
  w.EndChunk();
  w.BeginChunk("JUNK");
  w.EndChunk();
  w.EndForm();
  w.EndForm();
  w.EndForm();
  std::vector<LanguageCode> codes = ParseLanguageCodes(w.bytes().data(), w.bytes().size(), "langcode.iff");
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_STREQ(codes[0].code, "deu");
  EXPECT_EQ(codes[0].number, 0);  // 63 is stored as 0
  EXPECT_EQ(codes[0].secondName, "Germany");
  EXPECT_TRUE(Warned("Ignoring Unusually large CHUNK CODE."));
  EXPECT_TRUE(Warned("Ignoring Unexpected FORM or CHUNK."));
}

}  // namespace
