// The world's state before and after ResetWorldState (connecting to another server, logout) and
// ApplyWindowMode (entering the world), in the started program; and full screen before and after
// the login.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/main_window.h"
#include "app/world_reset.h"
#include "core/app.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/gump.h"
#include "gump/desktop_file.h"
#include "gump/desktop_state.h"
#include "gump/gump_manager.h"
#include "platform/headless/headless_window.h"
#include "platform/key_translation.h"
#include "platform/messages.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "scene/effect_sequence.h"
#include "screens/quit_game.h"
#include "tests/app/program_child.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "windows/map_gump.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/seasons.h"
#include "world/view_scroll.h"
#include "world/world_actions.h"

namespace {

using programtest::ChildChecks;
using programtest::PumpMessages;
using programtest::StartTheProgram;

class WorldEntryTest : public programtest::StartedProgramTest {
 protected:
  // Adds lines to the sample's "ks.cfg".
  void AddToKsCfg(const std::string& lines) {
    testenv::WriteTextFile(folder_, "ks.cfg", testenv::ReadTextFile(folder_ + "/ks.cfg") + lines);
  }
};

// A row of a state table: what is looked at, and the value it must have.
struct Row {
  const char* what;
  std::function<long long()> value;
  long long want;
};

void ExpectRows(ChildChecks& check, const char* when, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    const long long v = r.value();
    check.Expect(v == r.want, std::string(when) + ": " + r.what + " is " + std::to_string(v) + ", not " +
                                  std::to_string(r.want));
  }
}

const platform::headless::HeadlessWindow& Window() { return platform::headless::WindowState(); }

// In the child: a world on facet 2 in winter, scrolled, lit by the player, with a step pending, an
// item beside the player and a sequence recording; after the reset it is the empty world of a new
// connection.
[[noreturn]] void ResetTheWorld(bool atLogout) {
  StartTheProgram();
  ChildChecks check;
  programtest::PlayerInTheWorld(check);
  CApp::Instance().currentFacet = 2;
  MapManager::SetFacet(2);
  SetCurrentSeason(4);
  TheViewScroll() = ViewScroll{1234, 567};
  ProgramLightLevel() = 5;
  PlayerWalk().length = 1;
  PlayerWalk().pending = 1;
  ObjectUpdate u;
  u.serial = 0x40000077;
  u.graphic = 0x0FEF;
  u.amount = 1;
  u.x = 61;
  u.y = 60;
  CObjectManager::HandleMove(u);
  HandleSequenceValue(0);  // a sequence being recorded

  const std::vector<Row> rows = {
      {"the facet", [] { return CApp::Instance().currentFacet; }, 0},
      {"the map width", [] { return MapManager::Geometry().mapWidth; }, 6144},
      {"the season", [] { return CurrentSeason(); }, 1},
      {"the scroll x", [] { return TheViewScroll().x; }, 0},
      {"the scroll y", [] { return TheViewScroll().y; }, 0},
      {"the light level", [] { return ProgramLightLevel(); }, 0},
      {"the queued steps", [] { return PlayerWalk().length; }, 0},
      {"the pending steps", [] { return PlayerWalk().pending; }, 0},
      {"the item", [] { return GetObjectBySerial(0x40000077) != nullptr; }, 0},
      {"objects in the world", [] { return static_cast<long long>(Lists().world.Count()); }, 0},
      {"the player still there", [] { return ThePlayer() != nullptr; }, 1},
      {"a sequence recording", [] { return IsRecordingSequence(); }, 0},
      {"live sequences", [] { return static_cast<long long>(effect_sequences::LiveCount()); }, 0},
  };
  check.Expect(GetObjectBySerial(0x40000077) != nullptr && CurrentSeason() == 4, "the world before the reset");
  check.Expect(IsRecordingSequence() && effect_sequences::LiveCount() == 1, "a sequence records before the reset");
  if (atLogout)
    ResetWorldStateAtLogout();
  else
    ResetWorldState();
  ExpectRows(check, atLogout ? "after the logout reset" : "after the reset", rows);
  check.End();
}

TEST_F(WorldEntryTest, ResetWorldStateLeavesTheWorldOfANewConnection) {
  EXPECT_EXIT(ResetTheWorld(false), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(ResetTheWorld(true), ::testing::ExitedWithCode(0), "");
}

// The desktop file the world entry finds: the slot's file without a game window record, the
// slot's file with one that leaves the window where it is, or none (the default layout, whose
// "desktop.nwb" opens the player's status bar).
enum class Desktop { None, PlacesTheWindow, Newbie };

void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// In the child: the world entry, windowed, with the desktop given; the state before and after.
[[noreturn]] void EnterTheWorldWindowed(Desktop desktop) {
  StartTheProgram();
  ChildChecks check;
  CPlayerMobile* player = programtest::PlayerInTheWorld(check);
  std::remove("desktop.ks1");
  if (desktop == Desktop::Newbie) {
    DesktopFile nwb;
    DesktopRecord status;
    status.type = kDskStatus;
    status.x = status.y = 10;
    nwb.records = {status};
    WriteFile("desktop.nwb", BuildDesktopFile(nwb));
  } else {
    DesktopFile own;
    own.serial = player->serial;
    DesktopRecord window;
    window.type = kDskGameWindow;
    window.windowX = 300;
    window.windowY = 200;
    window.width = 640;
    window.height = 480;
    DesktopRecord help;
    help.type = kDskObjectHelp;
    own.records = {desktop == Desktop::PlacesTheWindow ? window : help};
    WriteFile("desktop.ks1", BuildDesktopFile(own));
  }
  Config().allowWindowResize = false;
  platform::headless::MutableWindowState().x = 300;
  platform::headless::MutableWindowState().y = 200;
  player->drawZ = 99;
  dirty_rects::ResetForTests();

  const std::vector<Row> before = {
      {"in the game", [] { return InGame(); }, 0},
      {"the login complete", [] { return LoginComplete(); }, 0},
      {"resizing allowed", [] { return Config().allowWindowResize; }, 0},
      {"a full redraw pending", [] { return TheDirtyRectList().fullRedraw; }, 0},
  };
  ExpectRows(check, "before the world entry", before);
  ApplyWindowMode();

  const bool moved = desktop != Desktop::PlacesTheWindow;
  const bool work = desktop == Desktop::Newbie;
  std::vector<Row> after = {
      {"in the game", [] { return InGame(); }, 1},
      {"the login complete", [] { return LoginComplete(); }, 1},
      {"resizing allowed", [] { return Config().allowWindowResize; }, 1},
      {"the window resizable", [] { return Window().resizable; }, 1},
      {"a full redraw pending", [] { return TheDirtyRectList().fullRedraw; }, 1},
      {"the player's drawn height", [player] { return player->drawZ; }, 0},
      {"the circle of transparency's x", [] { return Config().circleTransX; }, 320},
      {"the circle of transparency's y", [] { return Config().circleTransY; }, 235},
      {"full screen", [] { return IsFullScreen(); }, 0},
      {"the window's x", [] { return Window().x; }, moved ? 0 : 300},
      {"the window's y", [] { return Window().y; }, moved ? 0 : 200},
      {"the client width", [] { return Window().width; }, work ? 1024 : 640},
      {"the client height", [] { return Window().height; }, work ? 738 - 30 : 480},
  };
  // The newbie desktop's status bar goes below the game view (the nearer side), within the screen.
  if (work) {
    CGump* bar = LiveDesktopStatusBar();
    after.push_back({"the status bar's y", [bar] { return bar ? bar->y : -1; }, 485});
  }
  ExpectRows(check, "after the world entry", after);
  check.End();
}

TEST_F(WorldEntryTest, EnteringTheWorldWindowedPlacesTheWindowAsTheDesktopLeftIt) {
  EXPECT_EXIT(EnterTheWorldWindowed(Desktop::None), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(EnterTheWorldWindowed(Desktop::PlacesTheWindow), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(EnterTheWorldWindowed(Desktop::Newbie), ::testing::ExitedWithCode(0), "");
}

// Alt+Enter as the user presses it.
void PressAltEnter() {
  platform::headless::MutableWindowState().alt = true;
  platform::KeyEvent e;
  e.vk = platform::VK_RETURN;
  e.down = true;
  e.alt = true;
  for (const platform::Message& m : platform::TranslateKey(e)) platform::PostMessage(m);
  PumpMessages();
  platform::headless::MutableWindowState().alt = false;
}

// In the child: before the login full screen is 640 x 480 whatever "FullScreenRes" says, and it
// shows the game view at the top-left; after the world entry it is "FullScreenRes".
[[noreturn]] void FullScreenBeforeAndAfterTheLogin() {
  StartTheProgram();
  ChildChecks check;
  programtest::PlayerInTheWorld(check);
  // "FullScreen=on" switched at the window's creation: before the login, to 640 x 480.
  check.Expect(IsFullScreen() && Window().width == 640 && Window().height == 480, "full screen from the start");
  PressAltEnter();
  check.Expect(!IsFullScreen() && Window().width == 640, "windowed after Alt+Enter");
  GameViewOffset() = {12, 34};
  PressAltEnter();
  ExpectRows(check, "full screen before the login",
             {{"full screen", [] { return IsFullScreen(); }, 1},
              {"the mode's width", [] { return Window().width; }, 640},
              {"the mode's height", [] { return Window().height; }, 480},
              {"the game view's x", [] { return GameViewOffset().x; }, 0},
              {"the game view's y", [] { return GameViewOffset().y; }, 0}});
  // The character's own desktop (the default layout would leave full screen for its window).
  DesktopFile own;
  own.serial = ThePlayer()->serial;
  WriteFile("desktop.ks1", BuildDesktopFile(own));
  ApplyWindowMode();
  ExpectRows(check, "full screen after the world entry",
             {{"full screen", [] { return IsFullScreen(); }, 1},
              {"the mode's width", [] { return Window().fullScreenModeWidth; }, 800},
              {"the mode's height", [] { return Window().fullScreenModeHeight; }, 600},
              {"the game view shown", [] { return GameView() && GameView()->visible; }, 1}});
  // Back at the login screens, their main menu is 640 x 480 again and the world is hidden.
  LogoutToLoginScreen();
  ExpectRows(check, "full screen after the logout",
             {{"full screen", [] { return IsFullScreen(); }, 1},
              {"the mode's width", [] { return Window().fullScreenModeWidth; }, 640},
              {"the mode's height", [] { return Window().fullScreenModeHeight; }, 480},
              {"the login complete", [] { return LoginComplete(); }, 0},
              {"a main menu", [] { return g_MainMenuGump != nullptr; }, 1},
              {"the game view shown", [] { return GameView() && GameView()->visible; }, 0}});
  check.End();
}

TEST_F(WorldEntryTest, FullScreenIs640x480AtTheLoginScreensAndZeroesTheGameViewOffset) {
  AddToKsCfg("FullScreen=on\r\nFullScreenRes=800x600\r\n");
  EXPECT_EXIT(FullScreenBeforeAndAfterTheLogin(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
