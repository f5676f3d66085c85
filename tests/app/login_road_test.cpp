// The whole login road as the program runs it, headless on the sample installation, against the
// local test shard over loopback: the account login, the shard list, the relay (to a new game
// connection, and on the kept login connection), the character list, play, the world's entry with
// the burst the client answers it with, the world the shard then keeps moving, and walking with the
// shard's acknowledgements and rejections.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "core/view_state.h"
#include "gump/input_control_gump.h"
#include "net/network.h"
#include "platform/headless/headless.h"
#include "screens/login_screens.h"
#include "tests/app/shard_play.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/map_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"

namespace {

class LoginRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("login-road"), "");
  }
};

using shardplay::EndChild;
using shardplay::Pump;

// The ids the shard received after the character login, in order.
std::vector<uint8_t> IdsAfterPlay(const testshard::Server& shard) {
  std::vector<uint8_t> ids;
  bool played = false;
  for (const auto& r : shard.ReceivedPackets()) {
    if (played) ids.push_back(r.packet[0]);
    if (r.packet[0] == 0x5D) played = true;
  }
  return ids;
}

[[noreturn]] void LogInAndPlay(bool reuseConnection) {
  testenv::UseFreshHeadlessPlatform();
  platform::headless::SetDesktop({32, 1024, 768});
  StartProgram(1);
  // Every line the program reports, at every level: no login packet's content may be among them.
  std::vector<std::string> reported;
  KSReport::SetSinkForTests([&](ReportLevel, const std::string& text) { reported.push_back(text); });

  testshard::ShardSettings settings = shardplay::TestAccount();
  settings.reuseConnection = reuseConnection;
  testshard::Server shard(settings);
  CHILD_EXPECT(shardplay::ListenForTheProgram(shard));

  // The main menu's account login: the account comes from "ks.cfg"; the password is typed.
  CAcctLoginGump* login = LoginScreens().accountLogin;
  CHILD_EXPECT(login != nullptr);
  CHILD_EXPECT(std::string(login->accountField->Text()) == "tester");
  login->passwordField->SetText("secret");
  OnAcctLoginOk(login);
  CHILD_EXPECT(Pump(shard, [] { return LoginScreens().serverList != nullptr; }));
  CHILD_EXPECT(TheLoginInfo().serverCount == 1);
  CHILD_EXPECT(std::string(TheLoginInfo().servers[0].name) == "Test Shard");

  LoginScreens().serverList->HandleAccept();
  CHILD_EXPECT(Pump(shard, [] { return LoginScreens().characterSelection != nullptr; }));
  CHILD_EXPECT(LoginScreens().characterSelection->count == 1);
  // A relay to another address opens a second connection; one to the client's own address keeps the
  // login connection (a single connection at the shard).
  CHILD_EXPECT(shard.Connections().size() == (reuseConnection ? 1u : 2u));

  LoginScreens().characterSelection->HandleAccept();
  auto inWorld = [] {
    CPlayerMobile* p = ThePlayer();
    return InGame() && p && p->serial == testshard::kTestPlayerSerial && GetObjectBySerial(0x40001002u) &&
           GetObjectBySerial(0x00001003u);
  };
  CHILD_EXPECT(Pump(shard, inWorld));
  CPlayerMobile* player = ThePlayer();
  CHILD_EXPECT(player->locX == 1000 && player->locY == 1000 && !player->outOfWorld);
  CHILD_EXPECT(player->Equipment(21) != nullptr);  // the backpack from the player's 0x78
  CHILD_EXPECT(GetObjectBySerial(0x40001002u)->amount == 120);
  CHILD_EXPECT(player->maxHitPoints == 0);  // 0x11 fills the status bars, not the player's values
  CHILD_EXPECT(player->strength == 40);

  // The burst after the login confirmation, in order.
  CHILD_EXPECT(Pump(shard, [&] { return IdsAfterPlay(shard).size() >= 7; }));
  const std::vector<uint8_t> burst = IdsAfterPlay(shard);
  const std::vector<uint8_t> expected = {0xC8, 0xA7, 0xBB, 0x34, 0xBD, 0xBF, 0xBF};
  CHILD_EXPECT(std::vector<uint8_t>(burst.begin(), burst.begin() + 7) == expected);

  // The shard's mobiles walk their rounds: the client's copies follow.
  CDynamicObj* walker = GetObjectBySerial(0x00001001u);
  CHILD_EXPECT(walker && walker->IsMobile());
  const int startX = walker->locX;
  for (int i = 0; i < 3; ++i) shard.World().StepMobiles(shard);
  CHILD_EXPECT(Pump(shard, [&] {
    CMobile* m = static_cast<CMobile*>(GetObjectBySerial(0x00001001u));
    return m && m->locX == startX + 2;
  }));
  // Walking: a step east is acknowledged and the map centre follows it; a step the shard rejects
  // puts the player back where the shard has it.
  const int x0 = MapManager::CenterX();
  CHILD_EXPECT(RequestWalkStep(2 + 1, 0, true));
  CHILD_EXPECT(Pump(shard, [&] { return MapManager::CenterX() == x0 + 1 && PlayerWalk().pending == 0; }));
  CHILD_EXPECT(shard.Walk().X() == x0 + 1);
  CHILD_EXPECT(Pump(shard, [&] { return PlayerWalk().length == 0 && ThePlayer()->locX == x0 + 1; }));
  shard.Walk().AnswerNext(testshard::WalkAnswer::Reject);
  CHILD_EXPECT(RequestWalkStep(2 + 1, 0, true));
  CHILD_EXPECT(Pump(shard, [&] { return PlayerWalk().pending == 0 && PlayerWalk().length == 0; }));
  CHILD_EXPECT(ThePlayer()->locX == x0 + 1 && MapManager::CenterX() == x0 + 1);
  CHILD_EXPECT(shard.Walk().Requests().size() == 2);

  for (const std::string& line : reported) CHILD_EXPECT(line.find("secret") == std::string::npos);
  CHILD_EXPECT(!reported.empty());
  KSReport::SetSinkForTests(nullptr);
  EndChild(true);
}

TEST_F(LoginRoadTest, AHeadlessClientLogsInThroughANewGameConnectionAndEntersTheWorld) {
  EXPECT_EXIT(LogInAndPlay(false), ::testing::ExitedWithCode(0), "");
}

TEST_F(LoginRoadTest, ARelayToTheClientsOwnAddressKeepsTheLoginConnection) {
  EXPECT_EXIT(LogInAndPlay(true), ::testing::ExitedWithCode(0), "");
}

}  // namespace
