// The login road in the real window (own Xvfb), as a person walks it: the program starts on the
// sample installation against the test shard (in this process, on an ephemeral port, with the
// settings of the run command and so the README's account), the main menu shows, the account name
// and password are typed, Enter sends the account login, the shard list comes and its first shard
// is clicked, the character list comes and Play is clicked, and the character enters the world.
// Every input is an SDL event in the window's event queue (mouse motion and buttons, key presses,
// text input), so it takes the road a real one takes: the window procedure, the mouse manager, the
// focused control. A screenshot of each screen, read back from
// the window, is kept in the build folder's "artifacts/login-road" for CI to keep. Every wait is
// on what the program shows or the shard received, with time limits scaled for the slower builds.
// A second walk plays the intro's movies first and keeps the main menu that follows them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "app/winmain.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "platform/backend.h"
#include "render/graphic_manager.h"
#include "screens/login_screens.h"
#include "tests/app/program_child.h"
#include "tests/app/shard_play.h"
#include "tests/app/short_intro.h"
#include "tests/app/window_road.h"
#include "tests/support/private_display.h"
#include "tests/support/program_folder.h"
#include "tools/testshard/lib/item_world.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

using programtest::ChildChecks;

constexpr char kAccount[] = "tester";
constexpr char kPassword[] = "kestra-test";

using windowroad::Road;

std::string Field(const testshard::Packet& p, std::size_t at) {
  std::string s;
  for (std::size_t i = at; i < at + 30 && i < p.size() && p[i]; ++i) s.push_back(static_cast<char>(p[i]));
  return s;
}

[[noreturn]] void WalkTheLoginRoad(const std::string& folder) {
  ChildChecks check;
  testshard::Server shard;
  windowroad::StartAgainstTheRunCommandsShard(check, shard, folder);
  Road road(shard, "login-road");

  // The main menu.
  check.Expect(road.Until([] { return g_MainMenuGump != nullptr && LoginScreens().accountLogin != nullptr; }),
               "the main menu shows");
  check.Expect(road.Screenshot("1-main-menu.png"), "the main menu's screenshot");
  CAcctLoginGump* login = LoginScreens().accountLogin;
  if (!login) check.End();

  // Account name and password, typed; Enter is OK.
  road.Click(328 + 105, 343 + 15);
  check.Expect(CGumpManager::Focus() == login->accountField, "a click gives the account field the focus");
  road.Key(SDLK_END, SDL_SCANCODE_END);
  for (int i = 0; i < 20; ++i) road.Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
  road.Type(kAccount);
  road.Key(SDLK_TAB, SDL_SCANCODE_TAB);
  check.Expect(CGumpManager::Focus() == login->passwordField, "Tab moves to the password field");
  road.Type(kPassword);
  check.Expect(std::string(login->accountField->Text()) == kAccount, "the account name was typed");
  check.Expect(std::string(login->passwordField->Text()) == kPassword, "the password was typed");
  check.Expect(road.Screenshot("2-account-login.png"), "the account login's screenshot");
  road.HoldShard(true);
  road.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  check.Expect(road.Until([] { return CGumpManager::LoginBox() != nullptr; }), "Enter shows the waiting box");
  check.Expect(road.Screenshot("3-verifying-account.png"), "the waiting box's screenshot");
  road.HoldShard(false);
  const bool sent = road.Until([&] { return shard.CountReceived(0x80) > 0; });
  check.Expect(sent, "the shard got the account login");
  if (sent)
    for (const testshard::Server::Received& r : shard.ReceivedPackets())
      if (r.packet[0] == 0x80) {
        check.Expect(Field(r.packet, 1) == kAccount, "0x80 carries the account name");
        check.Expect(Field(r.packet, 31) == kPassword, "0x80 carries the password");
      }

  // The shard list: its first shard is clicked.
  const bool listed = road.Until([] { return LoginScreens().serverList != nullptr; });
  check.Expect(listed, "the shard list shows");
  check.Expect(road.Screenshot("4-shard-list.png"), "the shard list's screenshot");
  if (!listed) check.End();
  road.Click(150 + 120, 90 + 10 + 6);
  check.Expect(road.Until([&] { return shard.CountReceived(0xA0) > 0; }) && shard.CountReceived(0xA0) == 1,
               "a click on the shard selects it");

  // The character list: Play.
  const bool characters = road.Until([] {
    CLoginGump* s = LoginScreens().characterSelection;
    return s && s->visible && s->count > 0;
  });
  check.Expect(characters, "the character selection shows");
  check.Expect(road.Screenshot("5-character-selection.png"), "the character selection's screenshot");
  if (!characters) check.End();
  road.Click(610 + 12, 445 + 12);
  check.Expect(road.Until([&] { return shard.CountReceived(0x5D) > 0; }), "Play sends the character login");

  // The world.
  const bool inWorld = road.Until([] { return InGame(); });
  check.Expect(inWorld, "the character enters the world");
  // The screenshot once the town has come (the vendor stands a step away) and has been drawn.
  check.Expect(road.Until([] { return ThePlayer() && GetObjectBySerial(testshard::items::kVendor); }),
               "the town comes");
  road.For(500);
  check.Expect(road.Screenshot("6-world.png"), "the world's screenshot");
  check.End();
}

TEST(LoginRoadWindowTest, APersonLogsInThroughTheScreensWithMouseAndKeyboard) {
  if (!testenv::UsePrivateDisplay()) GTEST_SKIP() << "no X display";
  const std::string folder = shardplay::EnterFreshInstallation("road");
  ASSERT_NE(folder, "");
  EXPECT_EXIT(WalkTheLoginRoad(folder), ::testing::ExitedWithCode(0), "");
}

// The intro's two movies play in the window, then the main menu shows (its screenshot is kept
// beside the road's).
[[noreturn]] void ShowTheMainMenuAfterTheIntro(const std::string& folder, bool mpeg) {
  ChildChecks check;
  testshard::Server shard;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::SelectBackend(platform::BackendKind::Real);
  if (!check.Expect(platform::InitRealVideo(), "SDL video starts")) check.End();
  StartProgram(1);
  const std::string log = testenv::ReadTextFile(folder + "/KSReport0.log");
  // How many frames each showed is the intro tests' matter (a slow build may drop one).
  check.Expect(log.find("intro.wve\": ") != std::string::npos && log.find(" frames decoded") != std::string::npos,
               "the chunked movie played");
  if (mpeg) check.Expect(log.find("the MPEG movie showed ") != std::string::npos, "the MPEG movie played");
  Road road(shard, "login-road");
  check.Expect(road.Until([] { return g_MainMenuGump != nullptr && LoginScreens().accountLogin != nullptr; }),
               "the main menu shows after the intro");
  check.Expect(road.Screenshot("0-main-menu-after-intro.png"), "the main menu's screenshot after the intro");
  check.End();
}

TEST(LoginRoadWindowTest, AfterTheIntroMoviesTheMainMenuShows) {
  if (!testenv::UsePrivateDisplay()) GTEST_SKIP() << "no X display";
  const std::string folder = shardplay::EnterFreshInstallation("intro");
  ASSERT_NE(folder, "");
  bool mpeg = false;
  ASSERT_TRUE(programtest::WriteShortIntro(folder, &mpeg));
  EXPECT_EXIT(ShowTheMainMenuAfterTheIntro(folder, mpeg), ::testing::ExitedWithCode(0), "");
}

}  // namespace
