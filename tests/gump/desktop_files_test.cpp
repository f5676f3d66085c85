// The desktop file on disk: which file OpenDesktop reads (the character's, the slot's, the default
// layout), where SaveDesktop writes (only while logged in; a shard name of ".." stays inside the
// character's folder), and a save that cannot write leaving the old file and the program going on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/char_folders.h"
#include "core/file_manager.h"
#include "gump/desktop_calls.h"
#include "gump/desktop_file.h"
#include "gump/desktop_files.h"
#include "gump/desktop_state.h"
#include "net/game_sock.h"
#include "net/login_info.h"
#include "net/network.h"
#include "platform/files.h"
#include "tests/gump/gump_harness.h"
#include "tests/support/program_folder.h"
#include "tests/world/world_fixture.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kPlayer = 7;

class DesktopFilesTest : public worldtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    folder_ = testenv::UseFreshProgramFolder("desktop-files");
    FileManager::startup();
    h.Install();
    DesktopState::ResetForTests();
    MakePlayer(kPlayer, 1000, 1000, 0);
    DesktopCallTable& d = DesktopCalls();
    d.isMessengerHome = [](CGump*) { return false; };
    d.isMessageList = [](CGump*) { return false; };
    d.forgetMessengerRecords = [] {};
    d.gameWindowPosition = [](int32_t& x, int32_t& y) { x = y = 0; };
    d.setScreenSize = [](int, int) {};
    d.placeGameWindow = [](int, int, int, int, bool) {};
    d.enterWindowedMode = [] {};
    d.makeSpellIcon = [this](int x, int y, int spell) {
      icons.push_back(spell);
      return nullptr;
    };
    CApp& app = CApp::Instance();
    saved_[0] = app.acctId;
    saved_[1] = app.shardName;
    saved_[2] = app.name;
    sock_.loggedIn = 1;
    NetSetMainConnection(&sock_);
    TheLoginInfo().slot = 0;
  }
  void TearDown() override {
    NetSetMainConnection(nullptr);
    CApp& app = CApp::Instance();
    app.acctId = saved_[0];
    app.shardName = saved_[1];
    app.name = saved_[2];
    DesktopCalls().ResetForTests();
    DesktopState::ResetForTests();
    h.Uninstall();
    FileManager::ResetForTests();
    WorldTest::TearDown();
  }
  void Names(const std::string& account, const std::string& shard, const std::string& character) {
    CApp::Instance().acctId = account;
    CApp::Instance().shardName = shard;
    CApp::Instance().name = character;
  }
  // A desktop of one spell icon, so that a load shows which file it came from.
  void PutDesktop(const std::string& name, uint32_t serial, int spell) {
    DesktopFile f;
    f.serial = serial;
    DesktopRecord icon;
    icon.type = kDskSpellIcon;
    icon.spell = static_cast<uint8_t>(spell);
    f.records = {icon};
    const std::vector<uint8_t> bytes = BuildDesktopFile(f);
    testenv::WriteTextFile(folder_, name, std::string(bytes.begin(), bytes.end()));
  }

  gumptest::Harness h;
  std::string folder_;
  std::string saved_[3];
  CGameSock sock_;
  std::vector<int> icons;
};

TEST_F(DesktopFilesTest, OpenDesktopReadsTheCharactersFileThenTheSlotsThenTheDefaultLayout) {
  Names("acct", "Shard", "Hero");
  PutDesktop("desktop.nwb", 0, 3);
  EXPECT_TRUE(CGumpManager::OpenDesktop());
  EXPECT_EQ(icons, (std::vector<int>{3}));
  EXPECT_TRUE(DesktopState::Instance().placeNextPaperdoll);

  // An empty file of the character's is no file: the default layout again.
  testenv::WriteTextFile(folder_, "Desktop/acct/Shard/Hero/desktop.kss", "");
  EXPECT_TRUE(CGumpManager::OpenDesktop());
  icons.pop_back();
  PutDesktop("desktop.ks1", kPlayer, 2);
  EXPECT_FALSE(CGumpManager::OpenDesktop());
  EXPECT_FALSE(DesktopState::Instance().defaultLayout);
  PutDesktop("Desktop/acct/Shard/Hero/desktop.kss", kPlayer, 1);
  CGumpManager::OpenDesktop();
  // Another player's file of the slot: nothing comes of it.
  TheLoginInfo().slot = 1;
  PutDesktop("desktop.ks2", kPlayer + 1, 9);
  Names("acct", "", "");
  CGumpManager::OpenDesktop();
  TheLoginInfo().slot = 7;  // no slot file: the default layout
  CGumpManager::OpenDesktop();
  EXPECT_EQ(icons, (std::vector<int>{3, 2, 1, 3}));
}

TEST_F(DesktopFilesTest, SavingWritesOnlyWhileLoggedInAndStaysInsideTheCharactersFolder) {
  Names("acct", "..", "Hero");
  sock_.loggedIn = 0;
  CGumpManager::SaveDesktop();
  const std::optional<std::string> name = PerCharacterFileName(kDesktopFileName);
  ASSERT_TRUE(name);
  EXPECT_EQ(name->find(".."), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ + "/" + platform::NativePath(*name)));
  sock_.loggedIn = 1;
  CGumpManager::SaveDesktop();
  ASSERT_TRUE(fs::exists(folder_ + "/" + platform::NativePath(*name)));
  EXPECT_TRUE(fs::exists(folder_ + "/Desktop/acct"));
  EXPECT_FALSE(fs::exists(folder_ + "/Hero"));
  const std::string bytes = testenv::ReadTextFile(folder_ + "/" + platform::NativePath(*name));
  const std::optional<DesktopFile> back =
      ParseDesktopFile(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->serial, kPlayer);
}

TEST_F(DesktopFilesTest, ASaveThatCannotWriteLeavesTheOldFilesAndGoesOn) {
  // The character's folder cannot be made: a plain file stands in its place.
  Names("acct", "Shard", "Hero");
  testenv::WriteTextFile(folder_, "Desktop/acct/Shard/Hero", "not a folder");
  CGumpManager::SaveDesktop();
  EXPECT_EQ(testenv::ReadTextFile(folder_ + "/Desktop/acct/Shard/Hero"), "not a folder");
  // Without names a slot outside 0-4 has no file: no desktop is written anywhere.
  Names("acct", "", "");
  TheLoginInfo().slot = 5;
  CGumpManager::SaveDesktop();
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(fs::exists(folder_ + "/desktop.ks" + std::to_string(i))) << i;
  // The slot's file is rewritten whole through a temporary: the old one is replaced, not appended to.
  TheLoginInfo().slot = 1;
  PutDesktop("desktop.ks2", 99, 4);
  CGumpManager::SaveDesktop();
  const std::string bytes = testenv::ReadTextFile(folder_ + "/desktop.ks2");
  const std::optional<DesktopFile> back =
      ParseDesktopFile(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->serial, kPlayer);
  EXPECT_TRUE(std::none_of(back->records.begin(), back->records.end(),
                           [](const DesktopRecord& r) { return r.type == kDskSpellIcon; }));
}

}  // namespace
