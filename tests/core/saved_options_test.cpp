// The saved options: prefix keys, deferred "$" keys, the rewritten block of "ks.cfg", and the folder
// names of the per-character files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app.h"
#include "core/char_folders.h"
#include "core/config.h"
#include "core/config_file.h"
#include "core/file_manager.h"
#include "core/saved_options.h"
#include "platform/files.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"

namespace {

// Drives the option getters and setters, the rewriting of "ks.cfg" and the naming of per-character
// folders. Setters change Config() or the CApp singleton at once, except for deferred keys, whose
// new value is held apart until a save and a restart. The fixture gives each test a fresh program
// folder and replaces the effect hooks with recorders that append to effects_. Configuration and
// CApp are global state, so tests that simulate a restart or set character names reset them
// explicitly.
class SavedOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::UseFreshProgramFolder("options");
    FileManager::startup();
    // What an option changes beyond its variable, recorded.
    SavedOptionEffects& e = SavedOptionHooks();
    e.setFullScreen = [this](bool on) { Effect("full screen", on); };
    e.enableSound = [this](bool on) { Effect("sound", on); };
    e.enableMusic = [this](bool on) { Effect("music", on); };
    e.soundVolume = [this](int v) { Effect("sound volume", v); };
    e.musicVolume = [this](int v) { Effect("music volume", v); };
    // The width is folded into the label and the height is the value, so 640 by 480 is recorded as
    // "game area 640 480".
    e.gamePlayWindowSize = [this](int w, int h) { Effect("game area " + std::to_string(w), h); };
  }
  void TearDown() override {
    // The hooks capture this fixture and must not outlive it.
    SavedOptionHooks().ResetForTests();
    FileManager::ResetForTests();
  }
  // On/off effects arrive as a bool converted to int, so switching the sound off reads "sound 0".
  void Effect(const std::string& what, int value) { effects_.push_back(what + " " + std::to_string(value)); }
  std::string folder_;
  std::vector<std::string> effects_;
};

// The key given must be a prefix of a row's name, not the reverse: "So" finds Sound, but "Sounds"
// is longer than the row and finds nothing. Case counts, and a deferred row is found only with its
// "$".
TEST_F(SavedOptionsTest, KeysMatchAsPrefixesInTableOrder) {
  struct Case {
    const char16_t* key;
    bool onOff;
  } cases[] = {
      {u"Sound", true}, {u"So", true}, {u"Sounds", false}, {u"sound", false},
      {u"UnicodeSpeech$", true}, {u"UnicodeSpeech", false}, {u"Use565$", true}, {u"Nothing$", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSavedOnOffConfigOption(c.key), c.onOff) << std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key));
  SetSavedOnOffConfigOption(u"So", false);
  EXPECT_FALSE(Config().sound);
  // The default is looked up apart from the current value, so it stays true after the option is
  // switched off.
  EXPECT_TRUE(GetDefaultOnOffConfigOption(u"So"));
  // An unknown key reads as false here and as an empty string for radio options below; neither is
  // an error.
  EXPECT_FALSE(GetSavedOnOffConfigOption(u"Sounds"));
  // "ChatColor" is a prefix of several rows: the first in table order wins.
  SetSavedColorConfigOption(u"ChatColor", 5);
  EXPECT_EQ(Config().chatColorInput, 5);
  EXPECT_EQ(GetSavedIntConfigOption(u"SoundVol"), 255);
  SetSavedIntConfigOption(u"SoundV", 7);
  EXPECT_EQ(Config().soundVol, 7);
  SetSavedFontConfigOption(u"ToolTipFont", 2);
  EXPECT_EQ(Config().toolTipFont, 2);
  // Only the sound switch and the volume act beyond their variable; the colour and font changes
  // above must record nothing.
  EXPECT_EQ(effects_, (std::vector<std::string>{"sound 0", "sound volume 7"}));
  EXPECT_EQ(GetSavedRadioConfigOption(u"Language"), u"English");
  EXPECT_EQ(GetSavedRadioConfigOption(u"Nothing"), u"");
}

TEST_F(SavedOptionsTest, ADeferredOptionWaitsForTheNextStartAndRaisesTheChangedFlag) {
  OptionsChangedFlag() = false;
  SetSavedOnOffConfigOption(u"UnicodeSpeech$", true);
  EXPECT_TRUE(OptionsChangedFlag());
  // The running value stays as it was while the getter already answers with the pending one, so an
  // options page shows what was chosen.
  EXPECT_FALSE(Config().unicodeSpeech);
  EXPECT_TRUE(GetSavedOnOffConfigOption(u"UnicodeSpeech$"));
  OptionsChangedFlag() = false;
  // Setting the value that is already pending is no change and must leave the flag down.
  SetSavedOnOffConfigOption(u"UnicodeSpeech$", true);
  EXPECT_FALSE(OptionsChangedFlag());
}

TEST_F(SavedOptionsTest, CharacterHuesGoToTheCurrentSlot) {
  // The "%" keys for speech and emote hues index by this slot, so it has to be set before the
  // option is written.
  CApp::Instance().defaultChar = 3;
  SetSavedColorConfigOption(u"%SpeechHue", 103);
  EXPECT_EQ(CApp::Instance().speechHues[3], 103);
  EXPECT_EQ(GetSavedColorConfigOption(u"%SpeechHue"), 103);
  int hue = GetDefaultColorConfigOption(u"%EmoteHue");
  // The test accepts a range because it does not rely on one fixed default for this hue.
  EXPECT_GE(hue, 1);
  EXPECT_LE(hue, 1000);
  SetSavedColorConfigOption(u"%PartyMessageColor", 77);
  // Unlike the speech hue, the party hue is a single value, not one per slot.
  EXPECT_EQ(CApp::Instance().partyMessageHue, 77);
}

TEST_F(SavedOptionsTest, TheSavedFileKeepsForeignLinesThenTheSeparatorThenTheOptions) {
  // Five bits per channel, all set: each 31 is written as 31 * 8 = 248, hence "#f8f8f8" below.
  Config().chatColorText = 0x7FFF;
  Config().highlightHue[2] = 946;  // default: not written
  Config().highlightHue[4] = 946;
  Config().soundVol = 100;
  Config().gamePlayWindowSize = "800x600";
  SetSavedOnOffConfigOption(u"UnicodeSpeech$", true);
  // The old block holds two option lines and, after the separator, a foreign line. The foreign
  // line must move above the new separator, the option lines must give way to current values, and
  // the trailing blank lines must go.
  std::string old =
      "PlayerName=Someone\r\nAcctPassword=xyz\r\n;------------------------------\r\nSound=off\r\nChatColorText=#000000\r\n"
      "my own line\r\n\r\n\r\n";
  std::string out = RewriteWithSavedOptions(old, false);
  std::string expectStart = "PlayerName=Someone\r\nAcctPassword=xyz\r\nmy own line\r\n;------------------------------\r\nSound=on\r\n";
  EXPECT_EQ(out.substr(0, expectStart.size()), expectStart);
  int onOffLines = 0;
  // The search restarts one character past each hit, so it counts every line ending in "=on"; the
  // second loop does the same for "=off". No foreign line in the old text ends either way.
  for (std::size_t p = out.find("=on\r\n"); p != std::string::npos; p = out.find("=on\r\n", p + 1)) ++onOffLines;
  for (std::size_t p = out.find("=off\r\n"); p != std::string::npos; p = out.find("=off\r\n", p + 1)) ++onOffLines;
  EXPECT_EQ(onOffLines, 38 + 1);  // every on/off row, RememberAcctPW too here, and the deferred UnicodeSpeech
  EXPECT_NE(out.find("RememberAcctPW=off\r\n"), std::string::npos);
  EXPECT_NE(out.find("UnicodeSpeech=on\r\n"), std::string::npos);
  EXPECT_NE(out.find("ChatColorText=#f8f8f8\r\n"), std::string::npos);
  EXPECT_NE(out.find("HighlightColorEnemy=946\r\n"), std::string::npos);
  EXPECT_EQ(out.find("HighlightColorCanAttack"), std::string::npos);
  // A volume is written only when it differs from its default: 100 is not 255, while the untouched
  // MusicVol stays out.
  EXPECT_NE(out.find("SoundVol=100\r\n"), std::string::npos);
  EXPECT_EQ(out.find("MusicVol"), std::string::npos);
  EXPECT_NE(out.find("GamePlayWindowSize=800x600\r\n"), std::string::npos);

  // The per-character copy never keeps the password lines or the RememberAcctPW option.
  std::string copy = RewriteWithSavedOptions(old, true);
  EXPECT_EQ(copy.find("AcctPassword"), std::string::npos);
  EXPECT_EQ(copy.find("RememberAcctPW"), std::string::npos);
}

TEST_F(SavedOptionsTest, SavingWritesTheProgramFolderAndAnExistingCopyOnly) {
  testenv::WriteTextFile(folder_, "ks.cfg", "PlayerName=Base\r\n");
  // Account, shard and character together name the folder Desktop/acct/shard/Bob used below.
  CApp::Instance().acctId = "acct";
  CApp::Instance().shardName = "shard";
  CApp::Instance().name = "Bob";
  SaveConfigOptions();
  std::string base = testenv::ReadTextFile(folder_ + "/ks.cfg");
  // rfind with position 0 can match only at the start, so this is a "starts with" test.
  EXPECT_EQ(base.rfind("PlayerName=Base\r\n;------------------------------\r\n", 0), 0u);
  EXPECT_FALSE(platform::FileExists(folder_ + "/Desktop/acct/shard/Bob/ks.cfg", false));
  // The character data was saved alongside: to the character's folder only, which does not exist.
  EXPECT_FALSE(platform::FileExists(folder_ + "/chardata.mul", false));

  // Writing this file also creates the character's folder, which is what lets the second save
  // store chardata.mul there.
  testenv::WriteTextFile(folder_, "Desktop/acct/shard/Bob/ks.cfg", "Footsteps=off\r\nAcctPassword=zz\r\n");
  SaveConfigOptions();
  std::string copy = testenv::ReadTextFile(folder_ + "/Desktop/acct/shard/Bob/ks.cfg");
  // Nothing may precede the separator: Footsteps is an option and moves into the block, and the
  // password line is dropped.
  EXPECT_EQ(copy.rfind(";------------------------------\r\n", 0), 0u);
  EXPECT_EQ(copy.find("AcctPassword"), std::string::npos);
  EXPECT_TRUE(platform::FileExists(folder_ + "/Desktop/acct/shard/Bob/chardata.mul", false));
}

// An option whose new value waits for the next start is written under its directive's name; saving
// again replaces that line instead of keeping it as a foreign one, so the next start reads the
// value last set, and setting it back to its default removes the line.
TEST_F(SavedOptionsTest, ADeferredOptionKeepsOneLineThatTheNextStartReads) {
  struct Case {
    const char* what;
    const char* fileBefore;
    const char16_t* key;
    bool value;
    int saves;  // a switch between full screen and windowed saves twice
    DirectiveId directive;
    int wantLines;
    // A pointer to member lets one loop check a different setting for each row.
    bool ConfigSettings::*variable;
    bool wantAtNextStart;
  } cases[] = {
      {"set and saved by a full-screen switch", "PlayerName=Someone\r\n", u"UnicodeSpeech$", true, 2, DirectiveId::UnicodeSpeech, 1,
       &ConfigSettings::unicodeSpeech, true},
      {"set back to its default", "PlayerName=Someone\r\n;------------------------------\r\nUnicodeSpeech=on\r\n",
       u"UnicodeSpeech$", false, 1, DirectiveId::UnicodeSpeech, 0, &ConfigSettings::unicodeSpeech, false},
      {"a hand-written line in the directive's own case", "use565=on\r\n", u"Use565$", false, 1, DirectiveId::Use565, 0,
       &ConfigSettings::use565, false},
      {"off, then on again (its default) over two saves", "PageFlip=off\r\n", u"PageFlip$", true, 2, DirectiveId::PageFlip, 0,
       &ConfigSettings::pageFlip, true},
      {"a default-on option turned off", "", u"EnableMessenger$", false, 2, DirectiveId::EnableMessenger, 1,
       &ConfigSettings::enableMessenger, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from defaults, so a value left pending by the row before cannot reach this
    // one's file.
    config_settings::ResetForTests();
    saved_options::ResetForTests();
    CApp::ResetForTests();
    CApp::Instance().obscenityResetDone = true;
    testenv::WriteTextFile(folder_, "ks.cfg", c.fileBefore);
    CApp::readConfig("ks.cfg", false);
    SetSavedOnOffConfigOption(c.key, c.value);
    // The second save rereads what the first one wrote; if it took that line for a foreign one,
    // the count below would be 2.
    for (int i = 0; i < c.saves; ++i) SaveConfigOptions();
    const std::string saved = testenv::ReadTextFile(folder_ + "/ks.cfg");
    int lines = 0;
    // Lines are counted by parsed directive and not by text, so "use565" in another case than the
    // key still counts.
    for (const ConfigLine& l : ParseConfigText(saved))
      if (l.id == c.directive) ++lines;
    EXPECT_EQ(lines, c.wantLines) << saved;
    // The next start.
    config_settings::ResetForTests();
    // Dropping the pending values as well means the result below can come only from the file or
    // the defaults.
    saved_options::ResetForTests();
    CApp::readConfig("ks.cfg", false);
    EXPECT_EQ(Config().*c.variable, c.wantAtNextStart);
  }
}

TEST_F(SavedOptionsTest, TheSmallerFullScreenModeCannotHoldTheLargerGame) {
  Config().gamePlayWindowSize = "800x600";
  // Refused, because a game area of 800x600 does not fit into 640x480; the mode stays as it was.
  SetSavedRadioConfigOption(u"FullScreenRes", u"640x480");
  EXPECT_EQ(Config().fullScreenRes, "800x600");
  // Once the game area is shrunk, the same request is accepted, so the order of these two calls
  // matters.
  SetSavedRadioConfigOption(u"GamePlayWindowSize", u"640x480");
  SetSavedRadioConfigOption(u"FullScreenRes", u"640x480");
  EXPECT_EQ(Config().fullScreenRes, "640x480");
  EXPECT_EQ(effects_, std::vector<std::string>{"game area 640 480"}) << "windowed: the mode is left alone";
}

TEST_F(SavedOptionsTest, ResettingPutsEveryOptionBackToItsDefault) {
  Config().sound = false;
  Config().chatFontNumber = 0;
  Config().highlightHue[0] = 5;
  Config().language = "Deutsch";
  // This leaves a pending value and not a changed variable; the reset has to discard it too, as
  // the last check shows.
  SetSavedOnOffConfigOption(u"PageFlip$", false);
  ResetConfigDefaults();
  EXPECT_TRUE(Config().sound);
  EXPECT_EQ(Config().chatFontNumber, 2);
  EXPECT_EQ(Config().highlightHue[0], 89);
  EXPECT_EQ(Config().language, "English");
  EXPECT_TRUE(GetSavedOnOffConfigOption(u"PageFlip$"));
}

// The expected names follow a pattern: a bad character inside becomes an underscore, bad ones at
// either end are dropped, and a name changed this way gets one closing underscore. So "Mr.Smith"
// gives "Mr_Smith_" and ".." shrinks to "_". A name that is merely too long is cut without the
// underscore.
TEST(SafeFolderNameTest, CharacterNamesBecomeFolderNames) {
  struct Case {
    const char* name;
    const char* folder;
  } cases[] = {
      {"Mr.Smith", "Mr_Smith_"}, {"Bob", "Bob"}, {"Bob ", "Bob_"}, {"a/b\\c", "a_b_c_"}, {"..", "_"},
      {".hidden", "hidden_"}, {"", "_"}, {"x\ny", "x_y_"}, {"Lord British:", "Lord British_"},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeSafeFolderName(c.name), c.folder) << c.name;
}

TEST(SafeFolderNameTest, EveryNameOfTheCharacterFolderIsMadeSafe) {
  CApp::ResetForTests();
  // With no character set there is no folder, so the result is an empty optional and not a path
  // with blank parts.
  EXPECT_FALSE(PerCharacterFileName("ks.cfg"));
  CApp::Instance().acctId = "../../etc";
  CApp::Instance().shardName = "Shard/One";
  CApp::Instance().name = "..";
  // The six characters of "../../" each become an underscore, so no part of the path can climb out
  // of Desktop.
  EXPECT_EQ(PerCharacterFileName("ks.cfg").value_or(""), "Desktop\\______etc\\Shard_One\\_\\ks.cfg");
  CApp::ResetForTests();
}

// Builds the folder through the global CApp, resetting it before and after so that one call's
// names cannot affect the next. A missing folder comes back as an empty string.
std::string FolderOf(const std::string& account, const std::string& shard, const std::string& character) {
  CApp::ResetForTests();
  CApp::Instance().acctId = account;
  CApp::Instance().shardName = shard;
  CApp::Instance().name = character;
  std::string folder = PerCharacterFolder().value_or("");
  CApp::ResetForTests();
  return folder;
}

// Account names of up to 31 characters and shard names of up to 32 keep their whole length, and
// only what cannot stand in a path component is replaced: two characters never share a folder
// because their names differ late or in punctuation.
TEST(SafeFolderNameTest, AccountsAndShardsThatDifferGetTheirOwnFolders) {
  // One character short of the limits on purpose: the digit added in the pairs below becomes the
  // 31st or 32nd character.
  const std::string account31(30, 'a'), shard32(31, 's');
  struct Pair {
    const char* what;
    std::string account1, shard1, account2, shard2;
  } pairs[] = {
      {"accounts differing in the 31st character", account31 + "1", "Shard", account31 + "2", "Shard"},
      {"shards differing in the 32nd character", "acct", shard32 + "1", "acct", shard32 + "2"},
      {"accounts differing after the 29th character", std::string(29, 'a') + "xy", "Shard",
       std::string(29, 'a') + "yx", "Shard"},
      {"a full stop against a colon", "acct", "Kestra.One", "acct", "Kestra:One"},
      {"a question mark against an asterisk", "who?", "Shard", "who*", "Shard"},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.what);
    // The character is Bob on both sides, so any difference must come from the account or the
    // shard.
    EXPECT_NE(FolderOf(p.account1, p.shard1, "Bob"), FolderOf(p.account2, p.shard2, "Bob"));
  }
}

// Accounts and shards follow milder rules than characters: "John.Doe" keeps its full stop while
// "Mr.Smith" does not, and no closing underscore is added. Slashes, control characters, a leading
// full stop and both stops of ".." are replaced one for one, so "a..b" becomes "a__b" and keeps
// its length.
TEST(SafeFolderNameTest, SafeAccountAndShardNamesAreTheFolderNamesAndUnsafeOnesAreReplaced) {
  struct Case {
    const char* account;
    const char* shard;
    const char* character;
    const char* folder;
  } cases[] = {
      {"John.Doe", "Lake Superior", "Mr.Smith", "Desktop\\John.Doe\\Lake Superior\\Mr_Smith_"},
      {"acct", "Kestra: The Shard?", "Bob", "Desktop\\acct\\Kestra: The Shard?\\Bob"},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "ssssssssssssssssssssssssssssssss", "Bob",
       "Desktop\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\\ssssssssssssssssssssssssssssssss\\Bob"},
      {".hidden", "a\\b/c", "Bob", "Desktop\\_hidden\\a_b_c\\Bob"},
      {"a..b", "..", "Bob", "Desktop\\a__b\\__\\Bob"},
      {"tab\tname", "x", "Bob", "Desktop\\tab_name\\x\\Bob"},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderOf(c.account, c.shard, c.character), c.folder) << c.account;
}

}  // namespace
