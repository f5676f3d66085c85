// The ways out of the world: a logout closes every session's connection after its logout request
// and comes back to a fresh main menu; with server-stored files the logout and the quit first wait
// for the server's logout confirmation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/view_state.h"
#include "gump/gump.h"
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

// The server-stored files, the character in the world and the link decide whether a quit or a
// logout waits for the server's 0xD1: only with all three does the first call send what changed
// and 0xD1 and wait; the second call (the answer's handler) finishes.
TEST_F(LeavingTest, TheFilesTheWorldAndTheLinkDecideWhetherLeavingWaitsForTheServer) {
  struct Case {
    bool files, inWorld, linkUp;
    bool waits;
  };
  const Case cases[] = {
      {false, true, true, false}, {true, true, true, true},   {true, false, true, false},
      {true, true, false, false}, {false, false, false, false},
  };
  for (const Case& c : cases) {
    for (bool quit : {true, false}) {
      SCOPED_TRACE(::testing::Message() << (quit ? "quit" : "logout") << " files " << c.files << " world "
                                        << c.inWorld << " link " << c.linkUp);
      quit_game::ResetForTests();
      Connect();
      if (!c.linkUp) NetClose();
      ServerFiles(c.files);
      InGame() = c.inWorld;
      CGump box;  // the quit box the owner names
      const auto leave = [&] { quit ? QuitGame(&box) : LogoutToLoginScreen(); };
      leave();
      if (c.waits) {
        EXPECT_EQ(SentIds(), std::vector<int>{0xD1});
        EXPECT_FALSE(QuitPosted());
        EXPECT_EQ(QuitPending(), quit);
        if (quit) {
          EXPECT_EQ(PendingQuitOwner(), &box);
        }
        leave();  // the server's answer
        EXPECT_TRUE(ServerFileManager::IsEnabled() == false);
      }
      EXPECT_FALSE(QuitPending());
      EXPECT_EQ(QuitPosted(), quit);
      if (quit) {
        EXPECT_EQ(Ids(*server), std::vector<int>{}) << "a quit sends nothing more";
      } else if (c.linkUp) {
        EXPECT_EQ(Ids(*server), std::vector<int>{0x01}) << "the logout request on the link";
      }
      EXPECT_FALSE(InGame() && (c.waits || !quit));
    }
  }
}

// A null owner stands for a logout: the server's answer then logs out instead of quitting, which is
// why the main window's close quits with an owner of its own.
TEST_F(LeavingTest, TheWindowsCloseQuitsWithAnOwnerSoTheServersAnswerEndsTheProgram) {
  ServerFiles(true);
  QuitGame(WindowCloseQuitOwner());
  EXPECT_TRUE(QuitPending());
  EXPECT_EQ(PendingQuitOwner(), WindowCloseQuitOwner());
  QuitGame(PendingQuitOwner());
  EXPECT_TRUE(QuitPosted());

  quit_game::ResetForTests();
  Connect();
  InGame() = true;
  ServerFiles(true);
  QuitGame(nullptr);
  EXPECT_FALSE(QuitPending()) << "a null owner waits as a logout";
}

}  // namespace
