#pragma once
// What the tests that run the program against the test shard in a child process share: the child's
// end and checks, the program's passes with the shard's steps until a condition holds, the login
// through the program's own screens, and whether the program holds what the shard has in view.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/main_loop.h"
#include "core/config.h"
#include "gump/input_control_gump.h"
#include "screens/login_screens.h"
#include "tools/testshard/lib/shard.h"
#include "world/object_manager.h"

namespace shardplay {

[[noreturn]] inline void EndChild(bool ok) {
  std::fflush(stderr);
  std::_Exit(ok ? 0 : 1);
}

// The program's main-loop passes and the shard's steps, until the condition holds (5 s at most, or
// the time given). A pass that takes the quit message ends the pumping (setting *quitTaken when
// given).
inline bool Pump(testshard::Server& shard, const std::function<bool()>& done, int ms = 5000,
                 bool* quitTaken = nullptr) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int code = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (!MainLoopPass(&code)) {
      if (quitTaken) *quitTaken = true;
      return quitTaken != nullptr;
    }
    shard.Step();
    if (done()) return true;
  }
  return false;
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

// In the child: the started program logs in through its own screens (the account, the shard's
// list, the character) against the shard, which is made listening here, and enters its world;
// false when a screen did not come or the world was not entered. The tip of the day is turned off.
inline bool LogInThroughTheScreens(testshard::Server& shard, const std::function<bool()>& inTheWorld) {
  if (!shard.Listen(0)) return false;
  // No tip of the day: the shard answers the login's tip request with a window over the middle of
  // the game view, where the plays click.
  Config().showTips = false;
  Config().loginServers = {ServerAddress{"", 0x7F000001u, shard.Port(), true}};
  CAcctLoginGump* login = LoginScreens().accountLogin;
  if (!login) return false;
  login->passwordField->SetText("secret");
  OnAcctLoginOk(login);
  if (!Pump(shard, [] { return LoginScreens().serverList != nullptr; })) return false;
  LoginScreens().serverList->HandleAccept();
  if (!Pump(shard, [] { return LoginScreens().characterSelection != nullptr; })) return false;
  LoginScreens().characterSelection->HandleAccept();
  return Pump(shard, inTheWorld);
}

// The shard's account the login screens log in with.
inline testshard::ShardSettings TestAccount() {
  testshard::ShardSettings settings;
  settings.account = "tester";
  settings.password = "secret";
  return settings;
}

}  // namespace shardplay

#define CHILD_EXPECT(condition)                                                    \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
      shardplay::EndChild(false);                                                  \
    }                                                                              \
  } while (0)
