// The test shard as a server, met by the program itself (headless, on the sample installation,
// through its own start-up and wiring): a walk away from the town and back finds the town's items
// and mobiles again, a right double click walks a found path, a look at anything in the town
// answers with its name, and a logout from the paperdoll reaches the main menu once the shard
// answers the logout confirmation (and stays in the world while it does not).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/winmain.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "gump/yes_no_gump.h"
#include "net/network.h"
#include "net/world_packets.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_window.h"
#include "platform/key_translation.h"
#include "platform/messages.h"
#include "render/graphic_manager.h"
#include "screens/login_screens.h"
#include "tests/app/shard_play.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"
#include "windows/bark_gump.h"
#include "windows/paperdoll_gump.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/path_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/view_scroll.h"

namespace {

using shardplay::EndChild;
using shardplay::HoldsWhatIsInView;
using shardplay::Pump;

class ShardWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("shard-world"), "");
  }
};

testshard::ShardSettings Settings(bool answerLogout) {
  testshard::ShardSettings s;
  s.account = "tester";
  s.password = "secret";
  s.answerLogout = answerLogout;
  return s;
}

// The program started and logged in through its screens into the shard's world.
bool StartAndLogIn(testshard::Server& shard) {
  StartProgram(1);
  if (!shardplay::LogInThroughTheScreens(
          shard, [] { return InGame() && ThePlayer() && GetObjectBySerial(testshard::items::kVendor); }))
    return false;
  // The question a new installation asks at the first world entry would take the clicks on the view.
  shardplay::AnswerTheStartUpQuestion();
  return true;
}

// One press of a navigation key, as a player presses it; true when the shard acknowledged a move
// (the first press toward a new direction only turns the player, so a second one follows).
bool StepByKey(testshard::Server& shard, int vk) {
  const int x = shard.Walk().X(), y = shard.Walk().Y();
  for (int press = 0; press < 2; ++press) {
    const int facing = shard.Walk().Facing();
    platform::headless::InjectMessage(platform::WM_KEYDOWN, static_cast<unsigned long long>(vk), 1);
    platform::headless::InjectMessage(platform::WM_KEYUP, static_cast<unsigned long long>(vk), 0xC0000001LL);
    Pump(shard, [&] {
      return (shard.Walk().X() != x || shard.Walk().Y() != y || shard.Walk().Facing() != facing) &&
             PlayerWalk().length == 0;
    });
    if (shard.Walk().X() != x || shard.Walk().Y() != y) return true;
  }
  std::fprintf(stderr, "no step from %d, %d (queued %d, blocked %d)\n", x, y, PlayerWalk().length, PlayerWalk().blocked);
  return false;
}

[[noreturn]] void WalkAwayAndBack() {
  testshard::Server shard(Settings(true));
  CHILD_EXPECT(StartAndLogIn(shard));
  std::string why;
  CHILD_EXPECT(Pump(shard, [&] { return HoldsWhatIsInView(shard, why); }));
  const std::size_t town = shard.View().Serials().size();
  CHILD_EXPECT(town >= 20);

  // 20 steps north (Page Up walks the map's north), then back south (End), running (Ctrl held).
  platform::headless::MutableWindowState().ctrl = true;
  for (int i = 0; i < 20; ++i) CHILD_EXPECT(StepByKey(shard, platform::VK_PRIOR));
  CHILD_EXPECT(shard.Walk().X() == 1000 && shard.Walk().Y() == 980);
  // The southern part of the wall, the lamps and the people south of the start are out of view.
  CHILD_EXPECT(Pump(shard, [&] { return !GetObjectBySerial(0x40001104u); }));
  CHILD_EXPECT(HoldsWhatIsInView(shard, why));
  for (int i = 0; i < 20; ++i) CHILD_EXPECT(StepByKey(shard, platform::VK_END));
  CHILD_EXPECT(shard.Walk().X() == 1000 && shard.Walk().Y() == 1000);
  const bool again = Pump(shard, [&] { return HoldsWhatIsInView(shard, why); });
  if (!again) std::fprintf(stderr, "back at the start, the client %s\n", why.c_str());
  CHILD_EXPECT(again);
  for (uint32_t serial : shard.View().Serials()) CHILD_EXPECT(GetObjectBySerial(serial) != nullptr);
  EndChild(true);
}

TEST_F(ShardWorldTest, AWalkAwayFromTheTownAndBackFindsItsItemsAndMobilesAgain) {
  EXPECT_EXIT(WalkAwayAndBack(), ::testing::ExitedWithCode(0), "");
}

// The newest bark over an object, as 8-bit text.
std::string NewestBark(CObj* o) {
  if (!o || !o->barks) return {};
  const CBarkGump* b = o->barks;
  return b->wideText.empty() ? b->text : std::string(b->wideText.begin(), b->wideText.end());
}

[[noreturn]] void LookAtTheTown() {
  testshard::Server shard(Settings(true));
  CHILD_EXPECT(StartAndLogIn(shard));
  // A look at each object of the town, as the game view's click sends it, is answered with a
  // label over the object that names it.
  for (uint32_t serial : shard.View().Serials()) {
    CDynamicObj* o = GetObjectBySerial(serial);
    // The sample's ignore list names one of them: the client shows nothing of it.
    if (!o || serial == shard.Speech().Cast().ignored) continue;
    PacketBuffer look;
    BuildSingleClick(look, serial);
    SendPacket(look);
    const std::string name = *shard.View().NameOf(serial);
    const bool named = Pump(shard, [&] { return NewestBark(GetObjectBySerial(serial)) == name; });
    if (!named)
      std::fprintf(stderr, "%08x: '%s', not '%s'\n", serial, NewestBark(GetObjectBySerial(serial)).c_str(), name.c_str());
    CHILD_EXPECT(named);
    CHILD_EXPECT(name != "something" && !name.empty());
  }
  for (const char* name : {"Mirela", "Hobb", "Banker", "a dog", "a stone wall"}) {
    bool found = false;
    for (uint32_t serial : shard.View().Serials()) found = found || *shard.View().NameOf(serial) == name;
    CHILD_EXPECT(found);
  }
  EndChild(true);
}

TEST_F(ShardWorldTest, ALookAtAnythingInTheTownNamesIt) {
  EXPECT_EXIT(LookAtTheTown(), ::testing::ExitedWithCode(0), "");
}

// The screen point in the middle of a land cell's diamond (the game view sits at the window's
// corner).
void CellPoint(int x, int y, int z, int& sx, int& sy) {
  const ViewScroll& scroll = TheViewScroll();
  sx = (x - y + MapManager::Geometry().mapWidth) * 22 - scroll.x;
  sy = (x + y) * 22 - z * 4 + 22 - scroll.y;
}

void Mouse(unsigned message, int x, int y) {
  platform::headless::InjectMessage(message, 0, platform::MakePointParam(x, y));
}

// A right double click on a cell four steps north of the player, at a person's pace: the press's
// own tick asks for a step toward the pointer before the second press comes.
[[noreturn]] void WalkAPath() {
  testshard::Server shard(Settings(true));
  CHILD_EXPECT(StartAndLogIn(shard));
  Pump(shard, [] { return false; }, 300);
  int x = 0, y = 0;
  CellPoint(1000, 996, 0, x, y);
  Mouse(platform::WM_MOUSEMOVE, x, y);
  Pump(shard, [] { return false; }, 100);
  for (int press = 0; press < 2; ++press) {
    Mouse(platform::WM_RBUTTONDOWN, x, y);
    Pump(shard, [] { return false; }, 70);
    Mouse(platform::WM_RBUTTONUP, x, y);
    Pump(shard, [] { return false; }, 70);
  }
  CHILD_EXPECT(ThePlayer()->barks && ThePlayer()->barks->text == "Pathfinding!");
  const bool there = Pump(shard, [&] { return shard.Walk().X() == 1000 && shard.Walk().Y() == 996; }, 8000);
  if (!there) std::fprintf(stderr, "the player stands on %d, %d\n", shard.Walk().X(), shard.Walk().Y());
  CHILD_EXPECT(there);
  CHILD_EXPECT(Pump(shard, [] { return !ThePathWalker().walking; }));
  EndChild(true);
}

TEST_F(ShardWorldTest, ARightDoubleClickWalksAFoundPathToTheSpot) {
  EXPECT_EXIT(WalkAPath(), ::testing::ExitedWithCode(0), "");
}

// Presses and releases the left button over the middle of a gump, as the mouse does.
void ClickOn(testshard::Server& shard, CGump* g) {
  int x = g->width / 2, y = g->height / 2;
  g->GumpToScreenCoords(x, y);
  for (unsigned m : {platform::WM_MOUSEMOVE, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP}) {
    platform::headless::InjectMessage(m, 0, platform::MakePointParam(x, y));
    Pump(shard, [] { return false; }, 120);
  }
}

CButtonGump* QuitButtonOf(CPaperdollGump* doll) {
  for (CGump* c = doll ? doll->firstChild : nullptr; c; c = c->next)
    if (auto* b = dynamic_cast<CButtonGump*>(c); b && b->callback == &OnPaperdollQuit) return b;
  return nullptr;
}

// The paperdoll's Log Out, then Yes in the box that asks.
[[noreturn]] void LogOutFromThePaperdoll(bool answered) {
  testshard::Server shard(Settings(answered));
  CHILD_EXPECT(StartAndLogIn(shard));
  CHILD_EXPECT(shard.Request("doll"));
  CPaperdollGump* doll = nullptr;
  CHILD_EXPECT(Pump(shard, [&] { return (doll = PaperdollOf(ThePlayer())) != nullptr; }));
  CButtonGump* quit = QuitButtonOf(doll);
  CHILD_EXPECT(quit != nullptr);
  ClickOn(shard, quit);
  CYesNoGump* box = dynamic_cast<CYesNoGump*>(CGumpManager::Modal());
  CHILD_EXPECT(box != nullptr && box->yesButton != nullptr);
  ClickOn(shard, box->yesButton);
  CHILD_EXPECT(Pump(shard, [&] { return shard.CountReceived(0xD1) == 1; }));
  if (answered) {
    CHILD_EXPECT(Pump(shard, [] { return !InGame() && g_MainMenuGump != nullptr && LoginScreens().accountLogin; }));
  } else {
    // Without the server's answer the logout waits and the player stays in the world.
    Pump(shard, [] { return false; }, 1000);
    CHILD_EXPECT(InGame() && g_MainMenuGump == nullptr);
  }
  EndChild(true);
}

TEST_F(ShardWorldTest, ALogoutFromThePaperdollReachesTheMainMenuOnceTheShardAnswers) {
  EXPECT_EXIT(LogOutFromThePaperdoll(true), ::testing::ExitedWithCode(0), "");
}

TEST_F(ShardWorldTest, ALogoutWaitsInTheWorldWhileTheShardDoesNotAnswer) {
  EXPECT_EXIT(LogOutFromThePaperdoll(false), ::testing::ExitedWithCode(0), "");
}

}  // namespace
