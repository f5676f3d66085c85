// What a new player meets in the town, in the real window (own Xvfb), as a person plays it: the
// program starts on the sample installation against the test shard (in this process, with the run
// command's settings) and:
// - goes full screen at the main menu and comes back: the picture fills the screen;
// - logs in with the keyboard, closes the tip of the day with a right click and answers the
//   first entry's question about context menus;
// - walks 20 steps away from the town and back, and finds its items and mobiles there again;
// - stands still 30 seconds while every frame shows the player's figure;
// - goes full screen in the world: the game fills the screen, and comes back;
// - right-double-clicks a spot, and the player walks there;
// - logs out from the paperdoll to the main menu.
// Every input is an SDL event in the window's queue; the screenshots are kept in the build
// folder's "artifacts/town-road".
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/winmain.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/html_yes_no_gump.h"
#include "gump/yes_no_gump.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/picture_fit.h"
#include "platform/present.h"
#include "render/graphic_manager.h"
#include "scene/figure_rules.h"
#include "screens/login_screens.h"
#include "tests/app/program_child.h"
#include "tests/app/shard_play.h"
#include "tests/app/window_road.h"
#include "tests/support/private_display.h"
#include "tests/support/program_folder.h"
#include "windows/paperdoll_gump.h"
#include "windows/tips_gump.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/path_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/view_scroll.h"

namespace {

using programtest::ChildChecks;
using windowroad::Road;

constexpr char kPassword[] = "kestra-test";

// The 5-6-5 pixel's channels.
int Red(uint16_t p) { return p >> 11; }
int Green(uint16_t p) { return (p >> 6) & 31; }
int Blue(uint16_t p) { return p & 31; }
bool Black(uint16_t p) { return Red(p) + Green(p) + Blue(p) <= 1; }

// Whether the window shows the game's 640 x 480 picture filling the screen: the whole output is
// the screen's, the picture reaches two opposite sides, and the bars beside it are black.
bool FillsTheScreen(std::string& why) {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  if (!platform::ReadBackPresentedFrame(px, w, h)) {
    why = "nothing presented";
    return false;
  }
  const platform::DesktopInfo d = platform::GetDesktopInfo();
  if (w != d.width || h != d.height) {
    why = "the window shows " + std::to_string(w) + " x " + std::to_string(h);
    return false;
  }
  const platform::PictureFit fit = platform::FitPicture(640, 480, w, h);
  auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; };
  // Along each edge of the picture most pixels are drawn; outside it everything is black.
  int drawn = 0, edge = 0;
  for (int y = fit.y; y < fit.y + fit.height; y += 8)
    for (int x : {fit.x + 2, fit.x + fit.width - 3}) drawn += !Black(at(x, y)), ++edge;
  for (int x = fit.x; x < fit.x + fit.width; x += 8)
    for (int y : {fit.y + 2, fit.y + fit.height - 3}) drawn += !Black(at(x, y)), ++edge;
  int lit = 0;
  for (int y = 0; y < h; y += 4)
    for (int x = 0; x < w; x += 4)
      if ((x < fit.x || x >= fit.x + fit.width || y < fit.y || y >= fit.y + fit.height) && !Black(at(x, y))) ++lit;
  if (drawn * 2 < edge || lit > 0) {
    why = std::to_string(drawn) + " of " + std::to_string(edge) + " edge points drawn, " + std::to_string(lit) +
          " bar points lit";
    return false;
  }
  return true;
}

// Alt+Enter, a screenshot that must fill the screen, and Alt+Enter back to the window.
void FullScreenAndBack(Road& road, ChildChecks& check, const char* shot) {
  road.Key(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  check.Expect(road.Until([] { return IsFullScreen(); }), "Alt+Enter enters full screen");
  road.For(500);
  check.Expect(road.Screenshot(shot), std::string("the screenshot ") + shot);
  std::string why;
  const bool fills = FillsTheScreen(why);
  if (!fills) std::fprintf(stderr, "full screen: %s\n", why.c_str());
  check.Expect(fills, "full screen shows the game filling the screen");
  road.Key(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  check.Expect(road.Until([] { return !IsFullScreen(); }), "Alt+Enter comes back to the window");
  road.For(300);
}

// One press of a navigation key; a second one when the first only turned the player. True when the
// shard acknowledged a move.
bool StepByKey(Road& road, testshard::Server& shard, SDL_Keycode key, SDL_Scancode code) {
  const int x = shard.Walk().X(), y = shard.Walk().Y();
  for (int press = 0; press < 2; ++press) {
    const int facing = shard.Walk().Facing();
    road.Key(key, code);
    road.Until([&] {
      return (shard.Walk().X() != x || shard.Walk().Y() != y || shard.Walk().Facing() != facing) &&
             PlayerWalk().length == 0;
    }, 3000);
    if (shard.Walk().X() != x || shard.Walk().Y() != y) return true;
  }
  return false;
}

// The player's figure in a presented frame: the grey pixels (its trousers) in its box on the screen;
// the ground around it has none.
int FigurePixels(const CPlayerMobile& p, const std::vector<uint16_t>& px, int w, int h) {
  const ViewScroll& scroll = TheViewScroll();
  const ScreenRect b = p.box;
  int count = 0;
  for (int y = std::max(b.top - scroll.y, 0); y < std::min(b.bottom - scroll.y, h); ++y)
    for (int x = std::max(b.left - scroll.x, 0); x < std::min(b.right - scroll.x, w); ++x) {
      const uint16_t v = px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
      const int r = Red(v), g = Green(v), bl = Blue(v);
      count += r >= 10 && std::abs(r - g) <= 1 && std::abs(r - bl) <= 1;
    }
  return count;
}

// The screen point in the middle of a land cell's diamond (the game view at the window's corner).
void CellPoint(int x, int y, int& sx, int& sy) {
  const ViewScroll& scroll = TheViewScroll();
  sx = (x - y + MapManager::Geometry().mapWidth) * 22 - scroll.x;
  sy = (x + y) * 22 + 22 - scroll.y;
}

void RightButton(uint32_t type, int x, int y) { sdlinput::PushMouse(type, x, y, SDL_BUTTON_RIGHT); }

CTipsGump* TipOfTheDay() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (auto* tip = dynamic_cast<CTipsGump*>(g)) return tip;
  return nullptr;
}

// The tip of the day the shard answers the entry's tip request with: closed as a person closes a
// window, with a right click on it.
void CloseTheTipOfTheDay(Road& road, ChildChecks& check) {
  road.Until([] { return TipOfTheDay() != nullptr; }, 2000);
  CTipsGump* tip = TipOfTheDay();
  if (!tip) return;
  int x = tip->width / 2, y = tip->height / 2;
  tip->GumpToScreenCoords(x, y);
  sdlinput::PushMouse(SDL_MOUSEMOTION, x, y);
  road.For(100);
  RightButton(SDL_MOUSEBUTTONDOWN, x, y);
  road.For(100);
  RightButton(SDL_MOUSEBUTTONUP, x, y);
  check.Expect(road.Until([] { return TipOfTheDay() == nullptr; }), "a right click closes the tip of the day");
}

CButtonGump* QuitButtonOf(CPaperdollGump* doll) {
  for (CGump* c = doll ? doll->firstChild : nullptr; c; c = c->next)
    if (auto* b = dynamic_cast<CButtonGump*>(c); b && b->callback == &OnPaperdollQuit) return b;
  return nullptr;
}

// A click as a person makes it over the middle of a gump: the button held for a moment.
void ClickOn(Road& road, CGump* g) {
  int x = g->width / 2, y = g->height / 2;
  g->GumpToScreenCoords(x, y);
  sdlinput::PushMouse(SDL_MOUSEMOTION, x, y);
  road.For(100);
  sdlinput::PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
  road.For(150);
  sdlinput::PushMouse(SDL_MOUSEBUTTONUP, x, y);
  road.For(150);
}

CHTMLYesNoGump* ContextMenuQuestion() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (auto* question = dynamic_cast<CHTMLYesNoGump*>(g)) return question;
  return nullptr;
}

// The question about context menus a first entry asks: answered Yes with a click, as a person would.
void AnswerTheContextMenuQuestion(Road& road, ChildChecks& check) {
  road.Until([] { return ContextMenuQuestion() != nullptr; }, 2000);
  CHTMLYesNoGump* question = ContextMenuQuestion();
  if (!question) return;
  if (question->yesButton) ClickOn(road, question->yesButton);
  check.Expect(road.Until([] { return ContextMenuQuestion() == nullptr; }), "Yes answers the context-menu question");
}

[[noreturn]] void WalkTheTown(const std::string& folder) {
  ChildChecks check;
  std::filesystem::remove_all(windowroad::ArtifactFolder("town-road"));  // no screenshot of an earlier run
  testshard::Server shard;
  windowroad::StartAgainstTheRunCommandsShard(check, shard, folder);
  Road road(shard, "town-road");

  // Full screen at the main menu.
  if (!check.Expect(road.Until([] { return g_MainMenuGump != nullptr && LoginScreens().accountLogin != nullptr; }),
                    "the main menu shows"))
    check.End();
  road.For(300);
  FullScreenAndBack(road, check, "1-main-menu-full-screen.png");

  // In with the keyboard: the password (the account name is filled in), Enter on the account login,
  // the shard list and the character list.
  road.Type(kPassword);
  road.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  check.Expect(road.Until([] { return LoginScreens().serverList != nullptr; }), "the shard list shows");
  road.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  check.Expect(road.Until([] { return LoginScreens().characterSelection && LoginScreens().characterSelection->count > 0; }),
               "the character list shows");
  road.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  if (!check.Expect(road.Until([] { return InGame() && ThePlayer() && GetObjectBySerial(testshard::items::kVendor); }),
                    "the player enters the town"))
    check.End();
  CloseTheTipOfTheDay(road, check);
  AnswerTheContextMenuQuestion(road, check);
  road.For(500);
  check.Expect(road.Screenshot("2-town.png"), "the town's screenshot");

  // 20 steps north (Page Up walks the map's north) and back south (End).
  std::string why;
  for (int i = 0; i < 20; ++i)
    if (!check.Expect(StepByKey(road, shard, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP), "a step north")) check.End();
  check.Expect(shard.Walk().Y() == 980, "20 steps away");
  check.Expect(road.Until([] { return GetObjectBySerial(0x40001104u) == nullptr; }), "the town's south lies out of view");
  check.Expect(road.Screenshot("3-twenty-steps-away.png"), "the screenshot away from the town");
  for (int i = 0; i < 20; ++i)
    if (!check.Expect(StepByKey(road, shard, SDLK_END, SDL_SCANCODE_END), "a step south")) check.End();
  check.Expect(shard.Walk().X() == 1000 && shard.Walk().Y() == 1000, "back at the start");
  const bool again = road.Until([&] { return shardplay::HoldsWhatIsInView(shard, why); });
  if (!again) std::fprintf(stderr, "back in the town, the program %s\n", why.c_str());
  check.Expect(again, "the town's items and mobiles are there again");
  check.Expect(road.Screenshot("4-back-in-town.png"), "the screenshot back in the town");

  // 30 seconds standing still: every frame shows the player's figure.
  CPlayerMobile* player = ThePlayer();
  std::vector<uint16_t> px;
  int w = 0, h = 0, frames = 0, missing = 0, fewest = 1 << 30;
  uint32_t seen = platform::PresentedFrameCount();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    road.Pass();
    if (platform::PresentedFrameCount() == seen) continue;
    seen = platform::PresentedFrameCount();
    ++frames;
    const bool found = MobileFrame(MobileBodyId(*player), FigureStateOf(*player)).Found();
    const int pixels = platform::ReadBackPresentedFrame(px, w, h) ? FigurePixels(*player, px, w, h) : 0;
    fewest = std::min(fewest, pixels);
    if (!found || pixels < 40) {
      if (missing++ == 0) road.Screenshot("5-figure-missing.png");
      std::fprintf(stderr, "frame %d: the figure's frame %s, %d of its pixels (action %d, frame %d)\n", frames,
                   found ? "found" : "missing", pixels, player->animating ? player->animAction : -1, player->animFrame);
    }
  }
  std::fprintf(stderr, "standing: %d frames, the figure's fewest pixels %d\n", frames, fewest);
  check.Expect(frames >= 100, "frames were presented while standing");
  check.Expect(missing == 0, "every frame showed the player's figure");

  // Full screen in the world.
  FullScreenAndBack(road, check, "6-town-full-screen.png");

  // A right double click four steps north, at a person's pace.
  int sx = 0, sy = 0;
  CellPoint(1000, 996, sx, sy);
  sdlinput::PushMouse(SDL_MOUSEMOTION, sx, sy);
  road.For(100);
  for (int press = 0; press < 2; ++press) {
    RightButton(SDL_MOUSEBUTTONDOWN, sx, sy);
    road.For(70);
    RightButton(SDL_MOUSEBUTTONUP, sx, sy);
    road.For(70);
  }
  check.Expect(road.Until([&] { return shard.Walk().X() == 1000 && shard.Walk().Y() == 996; }),
               "the player walks a found path to the spot");
  check.Expect(road.Until([] { return !ThePathWalker().walking; }), "the path ends there");
  check.Expect(road.Screenshot("7-path-walked.png"), "the screenshot at the spot");

  // Out through the paperdoll's Log Out and the box that asks.
  road.Type("doll");
  road.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
  CPaperdollGump* doll = nullptr;
  check.Expect(road.Until([&] { return (doll = PaperdollOf(ThePlayer())) != nullptr; }), "the paperdoll opens");
  if (CButtonGump* quit = QuitButtonOf(doll)) ClickOn(road, quit);
  CYesNoGump* box = dynamic_cast<CYesNoGump*>(CGumpManager::Modal());
  check.Expect(box != nullptr && box->yesButton != nullptr, "Log Out asks");
  if (box && box->yesButton) ClickOn(road, box->yesButton);
  check.Expect(road.Until([] { return !InGame() && g_MainMenuGump != nullptr && LoginScreens().accountLogin; }),
               "the logout reaches the main menu");
  check.Expect(road.Screenshot("8-main-menu-after-logout.png"), "the main menu's screenshot after the logout");
  check.End();
}

TEST(TownRoadWindowTest, ANewPlayerWalksTheTownStandsGoesFullScreenWalksAPathAndLogsOut) {
  if (!testenv::UsePrivateDisplay()) GTEST_SKIP() << "no X display";
  const std::string folder = shardplay::EnterFreshInstallation("town");
  ASSERT_NE(folder, "");
  EXPECT_EXIT(WalkTheTown(folder), ::testing::ExitedWithCode(0), "");
}

}  // namespace
