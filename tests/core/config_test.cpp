// "ks.cfg" and "login.cfg": directives to settings, the per-character copy, the in-place rewrite of
// one directive and the single-value look-up, on a scratch program folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "core/app.h"
#include "core/config.h"
#include "core/config_file.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/saved_options.h"
#include "platform/files.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"

namespace {

// Writes "ks.cfg" and "login.cfg" into a scratch program folder, has CApp::readConfig or one of
// the save functions work on them, and checks the settings, the file's bytes and its mode.
// Directives land either in Config() or in the CApp instance, so tests that read several files
// reset one or both in between. The flag given to readConfig marks a per-character reading: once
// account, shard and name are known, the character's own copy is used in place of the program
// folder's file.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::UseFreshProgramFolder("config");
    FileManager::startup();
    // The one-time obscenity reset is tested on its own.
    CApp::Instance().obscenityResetDone = true;
  }
  void TearDown() override { FileManager::ResetForTests(); }
  void WriteBase(const std::string& text) { testenv::WriteTextFile(folder_, "ks.cfg", text); }
  std::string Base() const { return testenv::ReadTextFile(folder_ + "/ks.cfg"); }
  // Where KnowCharacter's names lead: the dot in "Mr.Smith" turns into an underscore and another
  // one is appended, while the shard's trailing dot stays.
  std::string CopyPath() const { return folder_ + "/Desktop/acct/Shard./Mr_Smith_/ks.cfg"; }
  // Account, shard and character name together select the folder of the copy. Until a test calls
  // this, per-character readings and saves work on the program folder's file.
  void KnowCharacter() {
    CApp::Instance().acctId = "acct";
    CApp::Instance().shardName = "Shard.";
    CApp::Instance().name = "Mr.Smith";
  }
  std::string folder_;
};

// One piece of file text and the condition that must hold after it was read. The condition is a
// callable because it has to be evaluated after the reading, not when the table is built.
struct DirectiveCase {
  std::string text;
  std::function<bool()> holds;
  const char* what;
};

TEST_F(ConfigTest, LinesOfTheFileSetTheirSettings) {
  // Both references are taken once and used after every reset below, so the resets have to refill
  // the same objects and not replace them.
  const ConfigSettings& c = Config();
  const CApp& app = CApp::Instance();
  // The long CdRomDataPath row shows the limit on a line: it is cut at 256 characters, of which
  // "CdRomDataPath=" takes 14, so 242 characters of the value remain. In the rows with two lines
  // the order matters, since the second is applied on top of the first.
  const DirectiveCase cases[] = {
      {"sound=YES", [&] { return c.sound; }, "any case of name and yes"},
      {"Sound=off\r\nSound =on", [&] { return !c.sound; }, "space before = makes the value '=on'"},
      {"Music=true", [&] { return !c.music; }, "true is not a plain flag"},
      {"PopupHelpSticky=1", [&] { return c.popupHelpSticky; }, "flag, true or 1"},
      {"PopupHelpEnabled=on", [&] { return !c.popupHelpEnabled && c.popupHelpConfigured; }, "any value turns it off"},
      {"PopupHelpPersistant=false", [&] { return !c.popupHelpPersistant; }, "persistant word"},
      {"SoundVol=12abc", [&] { return c.soundVol == 12; }, "leading digits"},
      {"SoundVol=abc", [&] { return c.soundVol == 0; }, "no digits is 0"},
      {"SpamLimit=99999999999", [&] { return c.spamLimit == INT32_MAX; }, "huge numbers are clamped"},
      {"ToolTipFont=7\r\nPopupHelpTextFont=-3", [&] { return c.toolTipFont == 2 && c.popupHelpTextFont == 0; }, "fonts clamped"},
      {"ToolTipPreDelay=5", [&] { return c.toolTipPreDelay == 100; }, "delay at least 100"},
      {"SkillReportDiff=500\r\nLastServerID=-4", [&] { return c.skillReportDiff == 100 && c.lastServerID == 0; }, "bounds"},
      {"DefaultChar=7", [&] { return app.defaultChar == 0; }, "slot outside 0-4 ignored"},
      {"DefaultChar=3", [&] { return app.defaultChar == 3; }, "slot taken"},
      {"ChatColorText=#f8f8f8", [&] { return c.chatColorText == 0x7FFF; }, "hex colour"},
      {"HighlightColorEnemy=946", [&] { return c.highlightHue[4] == 946 && (c.highlightColor[4] & 1); }, "hue and colour"},
      {"PlayerName=Some Body", [&] { return app.name == "Some Body"; }, "text keeps spaces"},
      {"PlayerName=", [&] { return app.name == "KS Player"; }, "empty value skipped"},
      {"HdUsage=min", [&] { return !app.hdUsage; }, "hd usage word"},
      {"MouseThread=fast", [&] { return c.mouseThread; }, "mouse thread fast"},
      {"MouseThread=no\r\nMouse=whatever", [&] { return !c.mouseThread; }, "Mouse leaves other words"},
      {"OrderCache=now,StartUp", [&] { return c.orderCacheOnStartup; }, "word list"},
      {"GDIFullScreen=on\r\nPageFlip=off", [&] { return c.gdiFullScreen && !c.pageFlip; }, "GDI given first stays"},
      {"PageFlip=gdi", [&] { return c.gdiFullScreen && !c.pageFlip; }, "page flip gdi"},
      {"AllowWindowResize=maybe", [&] { return c.allowWindowResize; }, "others leave it"},
      {"AllowWindowResize=0", [&] { return !c.allowWindowResize; }, "0 clears"},
      {"GlobalQueue=on\r\nGlobalQueue=off", [&] { return c.globalQueue; }, "only on/yes set it"},
      {"RuntimeDebugMsg=yes", [&] { return !c.runtimeDebugMsg; }, "only on"},
      {"CircleTransPos=12,34", [&] { return c.circleTransPosGiven && c.circleTransX == 12 && c.circleTransY == 34; }, "pos"},
      {"UserCentral=1.2.3.4,5000", [&] { return c.userCentral.address == 0x01020304u && c.userCentral.port == 5000; }, "numeric"},
      {"UserCentral=host,5000", [&] { return !c.userCentral.set; }, "numeric only"},
      {"TranslationServerIPAddress=bad", [&] { return c.translationServerAddress.address == 0x7F000001u && c.translationServerAddress.port == 28888; }, "default"},
      {"EditServer=300.1.1.1,5000", [&] { return !c.editServer.set; }, "octet out of range refused"},
      {"JournalSaveFile=journal.txt", [&] { return c.saveJournal && c.journalSaveFile == "journal.txt"; }, "journal"},
      {"CdRomDataPath=" + std::string(300, 'p'), [&] { return app.cdRomDataPath.size() == 256 - 14; }, "line cut"},
      {"UnknownThing=1\r\n=5\r\n   \r\nSound", [&] { return c.sound; }, "junk skipped"},
  };
  for (const DirectiveCase& dc : cases) {
    SCOPED_TRACE(dc.what);
    // Both holders of settings go back to their defaults, otherwise a row could pass on a value
    // left by the row before it.
    config_settings::ResetForTests();
    CApp::ResetForTests();
    // ResetForTests clears this flag as well. Without setting it again, the reading would do its
    // one-time reset of the obscenity filter.
    CApp::Instance().obscenityResetDone = true;
    WriteBase(dc.text);
    CApp::readConfig("ks.cfg", false);
    EXPECT_TRUE(dc.holds()) << dc.text;
  }
}

// Colour values are read as the colour strings of the program: "#rrggbb", a decimal 0xRRGGBB
// value, or a negative hue number given directly.
TEST_F(ConfigTest, ColourStringsBecomeColours) {
  // "#1234" fills red with 0x12 and green with 0x34: 2 << 10 plus 6 << 5 is 0x08C0. The highlight
  // colours also get bit 0 set, which turns 22 into 23 and -34 into -33.
  const ConfigSettings& c = Config();
  struct Case {
    const char* line;
    // Returns a signed 32-bit value whatever the field's own type, so colours and negative hue
    // numbers go through one comparison.
    std::function<int32_t()> read;
    int32_t want;
  } cases[] = {
      {"ChatColorText=992", [&] { return c.chatColorText; }, 28},  // 0x0003E0: green 3 >> 3 = 0, blue 0xE0 >> 3 = 28
      {"ChatColorText=16711680", [&] { return c.chatColorText; }, 0x7C00},
      {"ToolTipTextColor=65280", [&] { return c.toolTipTextColor; }, 0x03E0},
      {"CensoredBloodColor=-53", [&] { return c.censoredBloodColor; }, -53},
      {"CombatHueColor=#12", [&] { return c.combatHueColor; }, 0x0800},
      {"ProfileColor1=#1234", [&] { return c.profileColor1; }, 0x08C0},
      {"HighlightColorEnemy=946", [&] { return c.highlightColor[4]; }, 23},  // 0x0003B2: blue 0xB2 >> 3 = 22, bit 0 set
      {"HighlightColorMurderer=-34", [&] { return c.highlightColor[5]; }, -33},
  };
  for (const Case& cc : cases) {
    config_settings::ResetForTests();
    WriteBase(cc.line);
    CApp::readConfig("ks.cfg", false);
    EXPECT_EQ(cc.read(), cc.want) << cc.line;
  }
}

// A "GamePlayWindowSize" line sets the logical screen size as it is read: at start-up from the
// program folder's file and on entering the world from the character's copy.
TEST_F(ConfigTest, TheGameAreaSizeIsSetWhenItsLineIsRead) {
  std::vector<std::string> sizes;
  // The hook refers to the local list, so it has to be taken out again before the test returns.
  SavedOptionHooks().screenSize = [&](int w, int h) { sizes.push_back(std::to_string(w) + "x" + std::to_string(h)); };
  struct Case {
    const char* base;
    const char* copy;  // null: no character known
    std::vector<std::string> want;
  } cases[] = {
      {"GamePlayWindowSize=800x600\r\n", nullptr, {"800x600"}},
      {"Sound=on\r\n", "GamePlayWindowSize=800x600\r\n", {"800x600"}},
      {"GamePlayWindowSize=1024x768\r\n", nullptr, {"1024x768"}},
      {"GamePlayWindowSize=big\r\n", nullptr, {"0x0"}},
  };
  for (const Case& cc : cases) {
    SCOPED_TRACE(cc.base);
    sizes.clear();
    // Forgets the character that an earlier case made known. Otherwise a case without a copy would
    // look in that character's folder.
    CApp::ResetForTests();
    CApp::Instance().obscenityResetDone = true;
    WriteBase(cc.base);
    // In the case with a copy the base file has no size line, so the one size recorded must come
    // from the copy.
    if (cc.copy) {
      KnowCharacter();
      testenv::WriteTextFile(folder_, "Desktop/acct/Shard./Mr_Smith_/ks.cfg", cc.copy);
    }
    CApp::readConfig("ks.cfg", cc.copy != nullptr);
    // The list also shows how often the hook ran: once for each size line. Text without numbers
    // still calls it, with 0x0.
    EXPECT_EQ(sizes, cc.want);
  }
  SavedOptionHooks().ResetForTests();
}

TEST_F(ConfigTest, TheLoginFileAddsServersOnlyWithoutThePerCharacterFlag) {
  std::string lines;
  for (int i = 0; i < 10; ++i) lines += "LoginServer=10.0.0." + std::to_string(i) + ",2593\r\n";
  lines += "BackupLoginServer=login host.example,7775\r\nBackupLoginServer=1.2.3.4,75\r\n";
  testenv::WriteTextFile(folder_, "login.cfg", lines);
  CApp::readConfig("login.cfg", false);
  const ConfigSettings& c = Config();
  ASSERT_EQ(c.loginServers.size(), 8u);
  EXPECT_EQ(c.loginServers[7].address, 0x0A000007u);
  EXPECT_EQ(c.loginServers[0].port, 2593);
  // Adding servers leaves the current one at index 0, the first line of the file.
  EXPECT_EQ(c.currentLoginServer, 0);
  ASSERT_EQ(c.backupLoginServers.size(), 2u);
  // A host with a space is kept whole for resolution at connect time.
  EXPECT_EQ(c.backupLoginServers[0].host, "login host.example");
  EXPECT_EQ(c.backupLoginServers[0].port, 7775);
  // A two-digit port is not the numeric form: the text is a host name.
  EXPECT_EQ(c.backupLoginServers[1].host, "1.2.3.4");

  config_settings::ResetForTests();
  WriteBase(lines);
  // The very same lines, now read with the per-character flag, must add no server at all.
  CApp::readConfig("ks.cfg", true);
  EXPECT_TRUE(Config().loginServers.empty());
}

TEST_F(ConfigTest, ThePerCharacterCopyOverridesButNeverSetsAccountOrPathDirectives) {
  WriteBase("Sound=on\r\nAcctPassword=secret\r\nClientLogin=5\r\nJournalSaveFile=base.txt\r\n");
  // No character is known yet, so in spite of the flag this reads the program folder's file, and
  // its account and path directives do count.
  CApp::readConfig("ks.cfg", true);
  ASSERT_EQ(CApp::Instance().acctPassword.size(), 6u);
  // Keeps whatever the reading produced, because the text in the file is unscrambled on the way in
  // and need not equal the value held in memory.
  std::string password = CApp::Instance().acctPassword;
  KnowCharacter();
  testenv::WriteTextFile(folder_, "Desktop/acct/Shard./Mr_Smith_/ks.cfg",
                         "Sound=off\r\nAcctPassword=other\r\nClientLogin=9\r\nNextLoginKey=7\r\nRememberAcctPW=on\r\n"
                         "GlobalQueue=on\r\nNumPassTries=3\r\nTranslationServer=off\r\nTranslationServerIPAddress=1.2.3.4,1000\r\n"
                         "JournalSaveFile=/etc/evil\r\nFileManagerAddSearchPath=/evil\\\r\nCdRomDataPath=/evil\r\n"
                         "LoginServerFile=/evil.cfg\r\nLoginServer=6.6.6.6,6666\r\nFullScreen=on\r\n");
  // Counted after the base file was read, so a search path taken from the copy would show as one
  // more.
  int paths = FileManager::numSearchPaths();
  // With a character known and the flag set, the copy is read whatever name is passed. Sound
  // turning off below proves that it was.
  CApp::readConfig("ignored.cfg", true);
  const ConfigSettings& c = Config();
  EXPECT_FALSE(c.sound);
  EXPECT_EQ(CApp::Instance().acctPassword, password);
  EXPECT_EQ(c.clientLogin, 5);
  EXPECT_EQ(CApp::Instance().nextLoginKey, 0);
  EXPECT_FALSE(c.rememberAcctPW);
  EXPECT_FALSE(c.globalQueue);
  EXPECT_TRUE(c.translationServer);
  EXPECT_EQ(c.translationServerAddress.port, 28888);
  EXPECT_EQ(c.journalSaveFile, "base.txt");
  EXPECT_EQ(FileManager::numSearchPaths(), paths);
  EXPECT_EQ(CApp::Instance().cdRomDataPath, "");
  EXPECT_EQ(CApp::Instance().loginServerFile, "");
  EXPECT_TRUE(c.loginServers.empty());
  EXPECT_FALSE(c.fullScreen);  // only while server-stored files are in use

  // With the copy missing the program folder's file is read, still as a per-character reading.
  std::remove(CopyPath().c_str());
  CApp::readConfig("ks.cfg", true);
  // The copy had switched sound off, so its return to on shows that the base file was read this
  // time.
  EXPECT_TRUE(c.sound);
  EXPECT_EQ(c.clientLogin, 5);
}

TEST_F(ConfigTest, ReReadingNeverAddsASearchPathTwice) {
  WriteBase("FileManagerAddSearchPath=/data/a\\\r\nFileManagerAddSearchPath=/data/b\\\r\n");
  int before = FileManager::numSearchPaths();
  // Settings are read again during a run, so the same path lines come by several times. Five
  // readings of two lines must add two entries.
  for (int i = 0; i < 5; ++i) CApp::readConfig("ks.cfg", true);
  EXPECT_EQ(FileManager::numSearchPaths(), before + 2);
  // More lines than the list holds are refused, not fatal.
  std::string many;
  // The paths are all different, so what stops the list from growing is its size and not the check
  // for duplicates.
  for (int i = 0; i < 12; ++i) many += "FileManagerAddSearchPath=/more/" + std::to_string(i) + "\\\r\n";
  WriteBase(many);
  CApp::readConfig("ks.cfg", false);
  // The list stops at one below MAX_SEARCH_PATHS. Reading a file has to stop there by itself,
  // since adding one more path through the file manager ends the program.
  EXPECT_EQ(FileManager::numSearchPaths(), FileManager::MAX_SEARCH_PATHS - 1);
}

TEST_F(ConfigTest, SavingOneDirectiveRewritesItsLineInPlaceAndKeepsEveryOtherByte) {
  // Mixes the line ends \r\n, \n\r and a bare \n, a line that is no directive, a second spelling
  // of Sound and a last line without an end. A rewrite that split and rejoined the lines would
  // change some of these bytes.
  const std::string before = "; comment\r\nSound=on\r\n  odd line\twith tab\n\rMusic=on\nSOUND=off\r\ntail";
  WriteBase(before);
  // Only the first line that names the directive is rewritten; the later "SOUND=off" keeps its
  // spelling and its value.
  ASSERT_TRUE(saveConfigDirective(DirectiveId::Sound, "off"));
  EXPECT_EQ(Base(), "; comment\r\nSound=off\r\n  odd line\twith tab\n\rMusic=on\nSOUND=off\r\ntail");
  // Absent: appended on a line of its own even after an unterminated last line.
  ASSERT_TRUE(saveConfigDirective(DirectiveId::ClientFirstLaunch, "no"));
  // "tail" first gets the line end it lacked, since the new directive would otherwise be glued to
  // it.
  EXPECT_EQ(Base(), "; comment\r\nSound=off\r\n  odd line\twith tab\n\rMusic=on\nSOUND=off\r\ntail\r\nClientFirstLaunch=no\r\n");
  std::string value;
  ASSERT_TRUE(getKSCfgDirective(DirectiveId::Sound, value));
  EXPECT_EQ(value, "off");  // the last line wins
  WriteBase("PlayerName=Sample Player\r\n");
  ASSERT_TRUE(getKSCfgDirective(DirectiveId::PlayerName, value));
  EXPECT_EQ(value, "Sample");  // only the first word
  // A directive with no line in the file is answered with false.
  EXPECT_FALSE(getKSCfgDirective(DirectiveId::UserLanguageCodeString, value));
}

// A file longer than the reader takes is never written back: the directive's save and the saved
// options' rewrite leave it as it is (every byte, the tail past the cap too) and say why.
TEST_F(ConfigTest, AFileLongerThanTheReaderTakesIsLeftWhole) {
  // The text grows past 5 MiB and ends in one more directive. That line lies beyond what the
  // reader takes, so writing back only the part that was read would lose it.
  std::string big = "Sound=on\r\n";
  const std::string comment = "; " + std::string(1021, 'x') + "\r\n";  // 1 KiB a line
  while (big.size() < (5u << 20)) big += comment;
  big += "Music=on\r\n";
  WriteBase(big);
  std::vector<std::string> errors;
  // Collects errors only, so the count further down is not upset by warnings or trace lines.
  KSReport::SetSinkForTests([&](ReportLevel level, const std::string& text) {
    if (level == ReportLevel::Error) errors.push_back(text);
  });
  EXPECT_FALSE(saveConfigDirective(DirectiveId::Sound, "off"));
  EXPECT_FALSE(saveBaseConfigDirective(DirectiveId::ClientFirstLaunch, "no"));
  // Gives the options rewrite a value that differs from the file, so that it has something to
  // save.
  Config().sound = false;
  SaveConfigOptions();
  // The sink refers to the local vector and a failing ASSERT returns from the test at once, so the
  // sink is taken out before the checks.
  KSReport::SetSinkForTests(nullptr);
  const std::string after = Base();
  EXPECT_EQ(after.size(), big.size());
  // Compared as a plain condition: EXPECT_EQ would print both texts of several megabytes on
  // failure.
  EXPECT_TRUE(after == big) << "the file was rewritten";
  // One error for each of the three attempts to write.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("is left as it is"), std::string::npos) << errors[0];
}

TEST_F(ConfigTest, ASaveThatChangesNothingLeavesTheFileUntouchedUnlessItHoldsAPassword) {
  WriteBase("Sound=on\r\n");
  // This mode serves as a marker. A written file ends up as 0600 or 0644 in these tests, so
  // finding 0640 afterwards means that nothing was written.
  ASSERT_EQ(chmod((folder_ + "/ks.cfg").c_str(), 0640), 0);
  // The line is there already, or (forgetting passwords) a line to remove is not there.
  ASSERT_TRUE(saveBaseConfigDirective(DirectiveId::Sound, "on"));
  // While passwords are being forgotten, saving this directive means removing its line. The file
  // has none, so there is nothing to change and the save still succeeds.
  CApp::Instance().ForgetAccountPassword = true;
  ASSERT_TRUE(saveBaseConfigDirective(DirectiveId::AcctPassword, ""));
  EXPECT_EQ(platform::FileMode(folder_ + "/ks.cfg"), 0640) << "not written again";
  EXPECT_EQ(Base(), "Sound=on\r\n");
  // A file holding a password is written again whatever changed, and so made private.
  CApp::Instance().ForgetAccountPassword = false;
  WriteBase("AcctPassword=xyz\r\n");
  ASSERT_EQ(chmod((folder_ + "/ks.cfg").c_str(), 0644), 0);
  // The value equals the one in the file, so the text stays the same. The write happens all the
  // same, because it is what tightens the mode from 0644 to 0600.
  ASSERT_TRUE(saveBaseConfigDirective(DirectiveId::AcctPassword, "xyz"));
  EXPECT_EQ(platform::FileMode(folder_ + "/ks.cfg"), 0600);
}

TEST_F(ConfigTest, AFileHoldingARememberedPasswordIsPrivateAndTheCopyNeverHoldsIt) {
  WriteBase("Sound=on\r\n");
  // Holds a space and a tilde, the two ends of the printable range, to check that scrambling
  // survives a trip through a line of the file.
  std::string scrambled = "pass word~";
  ScramblePassword(scrambled);
  // The save function writes the text as given, so the caller scrambles it first. readConfig
  // undoes that, which is why the plain text is expected below.
  ASSERT_TRUE(saveBaseConfigDirective(DirectiveId::AcctPassword, scrambled.c_str()));
  EXPECT_EQ(platform::FileMode(folder_ + "/ks.cfg"), 0600);
  CApp::readConfig("ks.cfg", false);
  EXPECT_EQ(CApp::Instance().acctPassword, "pass word~");

  KnowCharacter();
  // Writing a placeholder file creates the character's folder, while the copy itself does not
  // exist yet.
  testenv::WriteTextFile(folder_, "Desktop/acct/Shard./Mr_Smith_/.keep", "");
  ASSERT_TRUE(saveConfigDirective(DirectiveId::Music, "off"));
  std::string copy = testenv::ReadTextFile(CopyPath());
  // The first save starts the copy from the base file, leaves the password line out and appends
  // the new directive.
  EXPECT_EQ(copy, "Sound=on\r\nMusic=off\r\n");
  // Without a password in it the copy gets the ordinary mode and not 0600.
  EXPECT_EQ(platform::FileMode(CopyPath()), 0644);
  // The three password directives are removed from the copy, not written.
  ASSERT_TRUE(saveConfigDirective(DirectiveId::AcctPassword, scrambled.c_str()));
  EXPECT_EQ(testenv::ReadTextFile(CopyPath()), "Sound=on\r\nMusic=off\r\n");

  // ForgetAccountPassword removes it from the program folder's file too.
  CApp::Instance().ForgetAccountPassword = true;
  // A password is passed here as well. With the flag set it is not stored, and the line already in
  // the file goes.
  ASSERT_TRUE(saveBaseConfigDirective(DirectiveId::AcctPassword, scrambled.c_str()));
  EXPECT_EQ(Base(), "Sound=on\r\n");
}

TEST_F(ConfigTest, SavingWithoutAFileIsAnErrorAndTheCharactersFolderIsMadeOnItsFirstSave) {
  // With no character known and no base file there is nothing to rewrite, so the save fails and
  // does not create a file.
  EXPECT_FALSE(saveConfigDirective(DirectiveId::Sound, "on"));
  KnowCharacter();
  WriteBase("Sound=on\r\n");
  // A new character has no folder yet: its copy starts from the program folder's file.
  EXPECT_TRUE(saveConfigDirective(DirectiveId::Sound, "off"));
  EXPECT_EQ(testenv::ReadTextFile(CopyPath()), "Sound=off\r\n");
  // The change goes to the character's copy alone, so other characters keep the shared value.
  EXPECT_EQ(Base(), "Sound=on\r\n");
}

TEST_F(ConfigTest, TheFirstReadingOfARunTurnsTheObscenityFilterOffForNewClients) {
  // Undoes what SetUp did, so that the reading below counts as the first of the run.
  CApp::Instance().obscenityResetDone = false;
  WriteBase("ObscenityFilter=on\r\n");
  CApp::readConfig("ks.cfg", true);
  // The file says on, yet the setting is off: the one-time reset wins over the line just read, and
  // it is written back to the file as well.
  EXPECT_FALSE(Config().obscenityFilter);
  EXPECT_EQ(Base(), "ObscenityFilter=off\r\n");
  // Once per run only.
  WriteBase("ObscenityFilter=on\r\n");
  // The flag is set by now, so a player who turns the filter on again keeps it on.
  CApp::readConfig("ks.cfg", true);
  EXPECT_TRUE(Config().obscenityFilter);

  config_settings::ResetForTests();
  // Armed again, so that ClientLogin=-1 is the reason the filter stays on and not a reset that was
  // already done.
  CApp::Instance().obscenityResetDone = false;
  WriteBase("ClientLogin=-1\r\nObscenityFilter=on\r\n");
  CApp::readConfig("ks.cfg", true);
  EXPECT_TRUE(Config().obscenityFilter);
}

TEST_F(ConfigTest, AMissingFileIsAnErrorAndAppliesNothing) {
  std::vector<std::string> errors;
  KSReport::SetSinkForTests([&](ReportLevel l, const std::string& t) {
    if (l == ReportLevel::Error) errors.push_back(t);
  });
  // The folder is fresh and nothing has written a login.cfg into it.
  CApp::readConfig("login.cfg", false);
  KSReport::SetSinkForTests(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "File:config, Function:CApp::readConfig: cannot open file ''.\n");
}

// The numeric form needs four groups of one to three digits, a comma directly after them and a
// port of four or five digits. Text after a space behind the port is ignored, but a space before
// the comma makes the whole value a host name.
TEST(ConfigAddressTest, NumericAddressFormAndHostLookups) {
  struct Case {
    const char* value;
    bool numeric;
  } cases[] = {
      {"127.0.0.1,2593", true}, {"1.2.3.4,12345", true}, {"1.2.3.4,123", false}, {"1.2.3.4,123456", false},
      {"1.2.3,2593", false},    {"1234.1.1.1,2593", false}, {"a.b.c.d,2593", false}, {"1.2.3.4 ,2593", false},
      {"1.2.3.4,2593 x", true}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumericAddress(c.value), c.numeric) << c.value;
  // Both start at 1, so the zeros checked after the failed look-up must have been written by the
  // call.
  uint32_t address = 1;
  uint16_t port = 1;
  // The ".invalid" ending is reserved and never resolves, so this fails with or without a network.
  EXPECT_FALSE(ResolveHostPort("no-such-host.invalid,2593", address, port));
  EXPECT_EQ(address, 0u);
  EXPECT_EQ(port, 0);
  ASSERT_TRUE(ResolveHostPort("localhost,2593", address, port));
  EXPECT_EQ(address, 0x7F000001u);
  EXPECT_EQ(port, 2593);

  // A login server kept as a host name is looked up at connect time; a failed look-up is an error.
  ServerAddress host{"no-such-host.invalid", 0, 7775, true};
  std::vector<std::string> errors;
  KSReport::SetSinkForTests([&](ReportLevel l, const std::string& t) {
    if (l == ReportLevel::Error) errors.push_back(t);
  });
  EXPECT_FALSE(ResolveServerAddress(host, address, port));
  KSReport::SetSinkForTests(nullptr);
  EXPECT_EQ(address, 0u);
  ASSERT_EQ(errors.size(), 1u);
  // With an empty host name the stored address is used directly, without a look-up.
  ServerAddress numeric{"", 0x0A000001u, 2593, true};
  ASSERT_TRUE(ResolveServerAddress(numeric, address, port));
  EXPECT_EQ(address, 0x0A000001u);
  EXPECT_EQ(port, 2593);
  // The same entry with a name that resolves. The address comes from the look-up, while the port
  // is still the entry's own 7775.
  host.host = "localhost";
  ASSERT_TRUE(ResolveServerAddress(host, address, port));
  EXPECT_EQ(address, 0x7F000001u);
  EXPECT_EQ(port, 7775);
}

// Sends all printable characters, 32 to 126, through scrambling and back. The result is stored as
// the value of a line in a text file, so control characters such as a line end must not appear in
// it.
TEST(ConfigPasswordTest, ScramblingIsInverseOnPrintableTextAndStaysPrintable) {
  std::string all;
  for (int c = 32; c < 127; ++c) all.push_back(static_cast<char>(c));
  std::string s = all;
  ScramblePassword(s);
  EXPECT_NE(s, all);
  for (char c : s) {
    // The cast matters where char is signed: a byte of 128 or more would be negative there and the
    // bounds would mean something else.
    EXPECT_GE(static_cast<unsigned char>(c), 32);
    EXPECT_LE(static_cast<unsigned char>(c), 127);
    EXPECT_NE(c, '\t');
  }
  UnscramblePassword(s);
  EXPECT_EQ(s, all);
}

TEST(ConfigTableTest, OneHundredFortyFiveDirectivesByNameAndId) {
  int rows = 0;
  // The table ends with a row whose name is null, and that row is not counted.
  for (const ConfigDirective* r = ConfigDirectiveTable(); r->name; ++r) ++rows;
  EXPECT_EQ(rows, kDirectiveCount);
  for (int id = 0; id < kDirectiveCount; ++id) {
    const char* name = ConfigDirectiveName(static_cast<DirectiveId>(id));
    ASSERT_STRNE(name, "");
    // Going from id to name and back must return the same id for all ids. That also rules out two
    // directives sharing a name, since a look-up by name gives one answer.
    EXPECT_EQ(FindConfigDirective(name), static_cast<DirectiveId>(id)) << name;
  }
  EXPECT_EQ(FindConfigDirective("USE565"), DirectiveId::Use565);
  EXPECT_EQ(FindConfigDirective("autologin"), DirectiveId::AutoLogIn);
  // Names are matched as a whole: "Sound" is a directive, a longer word that begins with it is
  // not.
  EXPECT_EQ(FindConfigDirective("Sounds"), std::nullopt);
  // The four swapped pairs.
  EXPECT_EQ(ConfigDirectiveTable()[28].id, DirectiveId::OrderCache);
  // Checked by position, because the order of the rows is a property of its own that look-ups by
  // name or id would not show.
  EXPECT_EQ(ConfigDirectiveTable()[119].id, DirectiveId::SpamLimit);
}

}  // namespace
