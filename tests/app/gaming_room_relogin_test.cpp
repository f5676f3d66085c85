// A gaming room's second login, as the program runs it headless on the sample installation
// against the test shard: the shard confirms a gaming-room session at the first login, so the
// login after the Log Out goes out in the gaming-room form and must bring the shard's list, the
// characters and the world again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/winmain.h"
#include "core/view_state.h"
#include "net/igr_session.h"
#include "screens/login_screens.h"
#include "screens/quit_game.h"
#include "tests/app/program_child.h"
#include "tests/app/shard_play.h"
#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/shard.h"
#include "world/player_object.h"

namespace {

using shardplay::Pump;

class GamingRoomReloginTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(shardplay::EnterFreshInstallation("igr-relogin"), ""); }
};

bool InTheWorld() { return InGame() && ThePlayer(); }

// The room id field (16 bytes after the home login's 62) of the gaming-room login the shard took.
std::string RoomOfTheGamingRoomLogin(testshard::Server& shard) {
  for (const testshard::Server::Received& r : shard.ReceivedPackets())
    if (r.packet.size() == 78 && r.packet[0] == 0xCF)
      return std::string(reinterpret_cast<const char*>(r.packet.data() + 62), strnlen(reinterpret_cast<const char*>(r.packet.data() + 62), 16));
  return "(none)";
}

[[noreturn]] void LogInAgainAfterTheGamingRoomConfirmed() {
  testshard::Server shard(shardplay::StartProgramForTheShard());
  testshard::PeripheryScript periphery;
  shard.SetPeriphery(&periphery);
  programtest::ChildChecks check;

  CHILD_EXPECT(shardplay::LogInThroughTheScreens(shard, InTheWorld));
  shardplay::Settle(shard);
  CHILD_EXPECT(KSIGR::IsActive());
  check.Expect(KSIGR::GetIgrId() == periphery.igr.igrId, "the confirmed room's id is stored: " + KSIGR::GetIgrId());
  check.Expect(shard.CountReceived(0x80) == 1 && shard.CountReceived(0xCF) == 0, "the first login is a home login");

  LogoutToLoginScreen();
  CHILD_EXPECT(Pump(shard, [] { return !InGame() && LoginScreens().accountLogin != nullptr; }));
  shardplay::Settle(shard);
  // A gaming room's login screen starts empty: the next player types the account too.
  CAcctLoginGump* login = LoginScreens().accountLogin;
  CHILD_EXPECT(std::string(login->accountField->Text()).empty());
  login->accountField->SetText("tester");
  CHILD_EXPECT(shardplay::LogIn([&] { shard.Step(); }, InTheWorld));
  shardplay::Settle(shard);
  check.Expect(shard.CountReceived(0xCF) == 1, "the second login goes out in the gaming-room form");
  check.Expect(shard.CountReceived(0x80) == 1, "and not as a second home login");
  check.Expect(RoomOfTheGamingRoomLogin(shard) == periphery.igr.igrId,
               "the gaming-room login names the confirmed room, not \"" + RoomOfTheGamingRoomLogin(shard) + "\"");
  check.End();
}

TEST_F(GamingRoomReloginTest, TheLoginAfterALogOutBringsTheWorldBack) {
  EXPECT_EXIT(LogInAgainAfterTheGamingRoomConfirmed(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
