// The ways out of the world: a logout closes every session's connection after its logout request
// and comes back to a fresh main menu; with server-stored files the logout and the quit first wait
// for the server's logout confirmation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/view_state.h"
#include "net/game_sock.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/server_file_manager.h"
#include "net/session_records.h"
#include "platform/messages.h"
#include "render/graphic_manager.h"
#include "screens/login_screen_hooks.h"
#include "screens/login_screens.h"
#include "screens/quit_game.h"
#include "tests/screens/screen_fixture.h"

namespace {

using screentest::ScreenTest;

class LeavingTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Connect();
    TheLoginInfo().serverName = "Shard";
    CApp::Instance().shardName = "Shard";
    CopyLoginText(TheLoginInfo().characterName, "Hero");
    InGame() = true;
  }
  // A second shard's connection with its own session (owned by the network).
  std::unique_ptr<PairedSock> AddShard() {
    auto shard = std::make_unique<PairedSock>(false, false);
    NewSessionRecord(shard->sock)->shardName = "Other";
    shard->sock = nullptr;
    return shard;
  }
  static std::vector<int> Ids(PairedSock& end) {
    std::vector<int> ids;
    for (const Bytes& p : screentest::SplitPackets(end.ReadPeer())) ids.push_back(p[0]);
    return ids;
  }
  static bool QuitPosted() {
    platform::Message m;
    bool seen = false;
    while (platform::PeekMessage(m)) seen = seen || m.message == platform::WM_QUIT;
    return seen;
  }
  static void ServerFiles(bool on) { ServerFileManager::SetEnabled(on ? 1 : 0); }
};

TEST_F(LeavingTest, ALogoutClosesEverySessionAndShowsAFreshMainMenu) {
  std::unique_ptr<PairedSock> other = AddShard();
  LogoutToLoginScreen();
  EXPECT_EQ(Ids(*server), std::vector<int>{0x01});
  EXPECT_EQ(Ids(*other), std::vector<int>{0x01});
  EXPECT_TRUE(SessionList().empty());
  EXPECT_EQ(CurrentSession(), nullptr);
  ASSERT_NE(NetMainConnection(), nullptr);
  EXPECT_FALSE(NetIsOpen()) << "a fresh connection object, not yet connected";
  EXPECT_FALSE(InGame());
  ASSERT_NE(g_MainMenuGump, nullptr);
  EXPECT_EQ(GetScreenWidth(), 640);
  EXPECT_TRUE(TheLoginInfo().serverName.empty());
  EXPECT_STREQ(TheLoginInfo().characterName, "");
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back(), "");
}

TEST_F(LeavingTest, WithServerStoredFilesTheLogoutWaitsForTheServersConfirmation) {
  ServerFiles(true);
  LogoutToLoginScreen();
  EXPECT_EQ(SentIds(), std::vector<int>{0xD1});
  EXPECT_EQ(g_MainMenuGump, nullptr) << "still in the world until the server answers";
  EXPECT_FALSE(QuitPending());
  LogoutToLoginScreen();  // the server's 0xD1
  EXPECT_EQ(Ids(*server), std::vector<int>{0x01});
  EXPECT_FALSE(ServerFileManager::IsEnabled());
  EXPECT_NE(g_MainMenuGump, nullptr);
}

TEST_F(LeavingTest, AQuitEndsTheProgramAtOnceOrAfterTheServersConfirmation) {
  for (bool files : {false, true}) {
    SCOPED_TRACE(files ? "server-stored files" : "no server-stored files");
    ServerFiles(files);
    InGame() = true;
    QuitGame(nullptr);
    if (files) {
      EXPECT_FALSE(QuitPosted());
      EXPECT_TRUE(QuitPending());
      EXPECT_EQ(SentIds(), std::vector<int>{0xD1});
      QuitGame(PendingQuitOwner());
    }
    EXPECT_TRUE(QuitPosted());
    EXPECT_FALSE(QuitPending());
  }
}

}  // namespace
