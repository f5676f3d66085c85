#pragma once
// What the tests that run the program against the test shard in a child process share: the child's
// end and checks, the program's passes with the shard's steps until a condition holds, the login
// through the program's own screens, the frame presented last kept for a look, and whether the
// program holds what the shard has in view.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/html_yes_no_gump.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "platform/headless/headless.h"
#include "platform/present.h"
#include "screens/login_screens.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"
#include "windows/text_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace shardplay {

// The fixtures' set-up: a fresh headless platform, a lock folder of the test's own ("<tag>-locks")
// and a sample installation ("<tag>-cwd") made the working folder. The installation's folder, or ""
// when it could not be entered.
inline std::string EnterFreshInstallation(const std::string& tag) {
  testenv::UseFreshHeadlessPlatform();
  setenv("KESTRA_LOCK_DIR", testenv::MakeScratchFolder(tag + "-locks").c_str(), 1);
  const std::string folder = testenv::MakeSampleInstallation(tag + "-cwd");
  return chdir(folder.c_str()) == 0 ? folder : std::string();
}

[[noreturn]] inline void EndChild(bool ok) {
  std::fflush(stderr);
  std::_Exit(ok ? 0 : 1);
}

// What runs beside the program: the shard's steps, and those of any service with it.
using Steps = std::function<void()>;

// The program's main-loop passes and the steps, until the condition holds (5 s at most, or the
// time given). A pass that takes the quit message ends the pumping (setting *quitTaken when given).
inline bool Pump(const Steps& steps, const std::function<bool()>& done, int ms = 5000, bool* quitTaken = nullptr) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int code = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (!MainLoopPass(&code)) {
      if (quitTaken) *quitTaken = true;
      return quitTaken != nullptr;
    }
    steps();
    if (done()) return true;
  }
  return false;
}

inline bool Pump(testshard::Server& shard, const std::function<bool()>& done, int ms = 5000,
                 bool* quitTaken = nullptr) {
  return Pump([&] { shard.Step(); }, done, ms, quitTaken);
}

// Whether the program holds what the shard's world has within view of the player (16 cells: a
// mobile on the border may be a step behind) and nothing beyond it (19 cells); `why` says what is
// wrong.
inline bool HoldsWhatIsInView(testshard::Server& shard, std::string& why) {
  const int px = shard.Walk().X(), py = shard.Walk().Y();
  for (uint32_t serial : shard.View().Serials()) {
    int x = 0, y = 0;
    shard.View().PlaceOf(serial, x, y);
    const int away = std::max(std::abs(x - px), std::abs(y - py));
    const bool held = GetObjectBySerial(serial) != nullptr;
    if (held != (away <= 16) && (away <= 16 || away > 19)) {
      why = (held ? "holds " : "misses ") + *shard.View().NameOf(serial) + ", " + std::to_string(away) + " cells away";
      return false;
    }
  }
  return true;
}

// The shard's account the login screens log in with.
inline testshard::ShardSettings TestAccount() {
  testshard::ShardSettings settings;
  settings.account = "tester";
  settings.password = "secret";
  return settings;
}

// In the child: the program started headless on a 1024 x 768 desktop; the account the shard takes.
inline testshard::ShardSettings StartProgramForTheShard() {
  testenv::UseFreshHeadlessPlatform();
  platform::headless::SetDesktop({32, 1024, 768});
  StartProgram(1);
  return TestAccount();
}

// The shard listens on a port of its own and is the program's login server.
inline bool ListenForTheProgram(testshard::Server& shard) {
  if (!shard.Listen(0)) return false;
  Config().loginServers = {ServerAddress{"", 0x7F000001u, shard.Port(), true}};
  return true;
}

// As ListenForTheProgram, with the tip of the day turned off: the shard answers the login's tip
// request with a window over the middle of the game view, where the plays click.
inline bool ListenAsLoginServer(testshard::Server& shard) {
  if (!ListenForTheProgram(shard)) return false;
  Config().showTips = false;
  return true;
}

// Whether the journal holds the line (16-bit lines compared in their ASCII characters).
inline bool InJournal(const std::string& line) {
  for (const TextLine& l : TextManager::Lines()) {
    std::string narrow = l.text;
    if (l.unicode) {
      narrow.clear();
      for (char16_t c : l.wide) narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    if (narrow == line) return true;
  }
  return false;
}

// The start-up question about context menus (it stands after the first world entry of a new
// installation) answered "Yes", when it stands.
inline void AnswerTheStartUpQuestion() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (auto* question = dynamic_cast<CHTMLYesNoGump*>(g)) {
      question->yesButton->callback(question);
      return;
    }
}

// Through the login screens (password "secret", the first shard, the first character) until the
// world is as the test wants it.
inline bool LogIn(const Steps& steps, const std::function<bool()>& inWorld, int ms = 5000) {
  CAcctLoginGump* login = LoginScreens().accountLogin;
  if (!login) return false;
  login->passwordField->SetText("secret");
  OnAcctLoginOk(login);
  if (!Pump(steps, [] { return LoginScreens().serverList != nullptr; })) return false;
  LoginScreens().serverList->HandleAccept();
  if (!Pump(steps, [] { return LoginScreens().characterSelection != nullptr; })) return false;
  LoginScreens().characterSelection->HandleAccept();
  return Pump(steps, inWorld, ms);
}

// In the child: the started program logs in through its own screens (the account, the shard's
// list, the character) against the shard, which is made listening here, and enters its world;
// false when a screen did not come or the world was not entered. The tip of the day is turned off.
inline bool LogInThroughTheScreens(testshard::Server& shard, const std::function<bool()>& inTheWorld) {
  return ListenAsLoginServer(shard) && LogIn([&] { shard.Step(); }, inTheWorld);
}

// A left click at the point, through the mouse as the main window hands it on.
inline void ClickAt(int x, int y) {
  MouseManager::OnMouseMove(x, y);
  MouseManager::SetMousePos(x, y);
  MouseManager::OnLButtonDown(x, y);
  MouseManager::OnLButtonUp(x, y);
}

// A few passes to draw what arrived.
inline void Settle(const Steps& steps) {
  int code = 0;
  for (int i = 0; i < 5; ++i) {
    MainLoopPass(&code);
    steps();
  }
}

inline void Settle(testshard::Server& shard) {
  Settle([&] { shard.Step(); });
}

// What arrived drawn, then the frame presented last as <folder>/<name>.png beside the test
// binaries.
inline void KeepFrame(const Steps& steps, const std::string& folder, const std::string& name) {
  Settle(steps);
  const std::string path = testenv::BinaryDir() + "/" + folder;
  std::filesystem::create_directories(path);
  const platform::headless::PresentedFrame& f = platform::headless::LastPresentedFrame();
  golden::Image image;
  image.width = f.width;
  image.height = f.height;
  image.pixels = f.pixels;
  golden::WriteGoldenPng(path + "/" + name + ".png", image);
}

inline void KeepFrame(testshard::Server& shard, const std::string& folder, const std::string& name) {
  KeepFrame([&] { shard.Step(); }, folder, name);
}

}  // namespace shardplay

#define CHILD_EXPECT(condition)                                                    \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
      shardplay::EndChild(false);                                                  \
    }                                                                              \
  } while (0)
