// LoadMacros and SaveMacros on a program folder: the character's own file first, the platform's
// key names without "keynames.txt", a file read with losses kept once as "macros.txt.bad", and a
// save in the file's own form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/file_manager.h"
#include "gump/macro_file.h"
#include "tests/support/program_folder.h"

namespace {

class MacroLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testenv::UseFreshProgramFolder("macros");
    FileManager::startup();
    saved_ = CApp::Instance();
    CApp::Instance().acctId = "acct";
    CApp::Instance().shardName = "Shard";
    CApp::Instance().name = "Hero";
  }
  void TearDown() override {
    FreeMacroList();
    CApp::Instance().acctId = saved_.acctId;
    CApp::Instance().shardName = saved_.shardName;
    CApp::Instance().name = saved_.name;
    FileManager::ResetForTests();
  }
  struct Names {
    std::string acctId, shardName, name;
    Names& operator=(const CApp& app) {
      acctId = app.acctId;
      shardName = app.shardName;
      name = app.name;
      return *this;
    }
  } saved_;
  std::string folder_;
  const std::string own_ = "Desktop/acct/Shard/Hero/macros.txt";
};

TEST_F(MacroLoadTest, TheCharactersFileComesFirstAndThePlatformNamesStandInForKeynames) {
  testenv::WriteTextFile(folder_, "macros.txt", "F2 0 0 0\nBow \n#\n");
  EXPECT_TRUE(LoadMacros());
  ASSERT_EQ(Macros().size(), 1u);
  EXPECT_EQ(Macros()[0].ScanCode(), 0x3C);
  // An empty file of the character's (a server's "no file") is no file.
  testenv::WriteTextFile(folder_, own_, "");
  EXPECT_TRUE(LoadMacros());
  EXPECT_EQ(Macros().size(), 1u);
  testenv::WriteTextFile(folder_, own_, "F3 0 0 0\nSalute \n#\n");
  EXPECT_TRUE(LoadMacros());
  ASSERT_EQ(Macros().size(), 1u);
  EXPECT_EQ(Macros()[0].actions[0].type, kMacroSalute);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/" + own_ + ".bad"));
}

TEST_F(MacroLoadTest, AFileReadWithLossesIsKeptBesideItAndTheSaveWritesWhatWasRead) {
  const std::string text = "F1 0 0 0\nSay kept\n#\nF2 0 0 0\nDance\n#\n";
  testenv::WriteTextFile(folder_, own_, text);
  EXPECT_TRUE(LoadMacros());
  ASSERT_EQ(Macros().size(), 1u);
  EXPECT_EQ(testenv::ReadTextFile(folder_ + "/" + own_ + ".bad"), text);
  EXPECT_TRUE(SaveMacros());
  const std::string saved = testenv::ReadTextFile(folder_ + "/" + own_);
  EXPECT_EQ(saved, std::string("F1 0 0 0\n+S\0a\0y\0 \0k\0e\0p\0t\0\n########\n", 36));
  // The saved file reads without loss: the kept copy stays as it was.
  testenv::WriteTextFile(folder_, own_ + ".bad", "old");
  EXPECT_TRUE(LoadMacros());
  EXPECT_EQ(testenv::ReadTextFile(folder_ + "/" + own_ + ".bad"), "old");
}

TEST_F(MacroLoadTest, AFileLargerThanOneMebibyteIsNotRead) {
  testenv::WriteTextFile(folder_, own_, "F1 0 0 0\n" + std::string(kMaxMacroFileBytes, 'x'));
  EXPECT_FALSE(LoadMacros());
  EXPECT_TRUE(Macros().empty());
}

}  // namespace
