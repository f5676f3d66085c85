// The login screen after a Log Out, as the program runs it headless on the sample installation
// against the test shard: the world's default layout leaves the window at the work area's corner
// and as large as the work area, and the logout brings the 640 x 480 login window back to the
// middle of the work area, where the first start put it. The account name is filled in again on a
// home machine; once the shard has confirmed a gaming-room session the machine is a gaming room,
// whose login screen prefills nothing for the next player.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/winmain.h"
#include "core/view_state.h"
#include "net/igr_session.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_window.h"
#include "render/graphic_manager.h"
#include "screens/login_screens.h"
#include "screens/quit_game.h"
#include "tests/app/program_child.h"
#include "tests/app/shard_play.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/shard.h"
#include "world/player_object.h"

namespace {

using shardplay::Pump;

class LogoutLoginScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("logout-login"), "");
  }
};

const platform::headless::HeadlessWindow& Window() { return platform::headless::WindowState(); }

std::string AccountField() {
  const CAcctLoginGump* login = LoginScreens().accountLogin;
  return login && login->accountField ? login->accountField->Text() : "(no account login)";
}

// Where the login window stands and what its account field holds.
void ExpectTheLoginScreen(programtest::ChildChecks& check, const std::string& when, const std::string& account) {
  const int x = (Window().workAreaWidth - 640) / 2, y = (Window().workAreaHeight - 480) / 2;
  check.Expect(Window().x == x && Window().y == y,
               when + ": the window at " + std::to_string(Window().x) + ", " + std::to_string(Window().y) +
                   ", not centred at " + std::to_string(x) + ", " + std::to_string(y));
  check.Expect(Window().width == 640 && Window().height == 480,
               when + ": the client area " + std::to_string(Window().width) + " x " + std::to_string(Window().height));
  check.Expect(g_MainMenuGump && g_MainMenuGump->x == 0 && g_MainMenuGump->y == 0, when + ": the main menu at the corner");
  check.Expect(AccountField() == account, when + ": the account field holds \"" + AccountField() + "\", not \"" + account + "\"");
}

[[noreturn]] void LogOutAndLookAtTheLoginScreen(bool gamingRoom) {
  testshard::Server shard(shardplay::StartProgramForTheShard());
  testshard::PeripheryScript periphery;
  periphery.confirmIgrSession = gamingRoom;
  shard.SetPeriphery(&periphery);
  programtest::ChildChecks check;
  ExpectTheLoginScreen(check, "at the first start", "tester");

  CHILD_EXPECT(shardplay::LogInThroughTheScreens(shard, [] { return InGame() && ThePlayer(); }));
  shardplay::Settle(shard);
  check.Expect(Window().x == 0 && Window().y == 0 && Window().width == Window().workAreaWidth,
               "in the world: the default layout's window over the work area");
  check.Expect(KSIGR::IsActive() == gamingRoom, "a gaming room only once the shard confirmed one");

  LogoutToLoginScreen();
  CHILD_EXPECT(Pump(shard, [] { return !InGame() && LoginScreens().accountLogin != nullptr; }));
  shardplay::Settle(shard);
  ExpectTheLoginScreen(check, "after the logout", gamingRoom ? "" : "tester");
  check.End();
}

TEST_F(LogoutLoginScreenTest, TheLoginWindowComesBackCentredWithTheAccountOfAHomeMachine) {
  EXPECT_EXIT(LogOutAndLookAtTheLoginScreen(false), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(LogOutAndLookAtTheLoginScreen(true), ::testing::ExitedWithCode(0), "");
}

}  // namespace
