#pragma once
// What the tests that run the program against the test shard in a child process share: the child's
// end and checks, and the program's passes with the shard's steps until a condition holds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "core/config.h"
#include "platform/headless/headless.h"
#include "tests/support/test_env.h"
#include "core/view_state.h"
#include "gump/input_control_gump.h"
#include "screens/acct_login_gump.h"
#include "screens/login_gump.h"
#include "screens/login_screens.h"
#include "screens/server_list_gump.h"
#include "world/mobile.h"
#include "world/player_object.h"
#include "tools/testshard/lib/shard.h"

namespace shardplay {

[[noreturn]] inline void EndChild(bool ok) {
  std::fflush(stderr);
  std::_Exit(ok ? 0 : 1);
}

// The program's main-loop passes and the shard's steps, until the condition holds (5 s at most, or
// the time given; longer in the slower builds).
inline bool Pump(testshard::Server& shard, const std::function<bool()>& done, int ms = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms * testenv::kSlowBuildFactor);
  int code = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (!MainLoopPass(&code)) return false;
    shard.Step();
    if (done()) return true;
  }
  return false;
}

// The program's passes and the shard's steps for a fixed time, unscaled: for a wait whose length
// matters (between the presses of a double click).
inline void Wait(testshard::Server& shard, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int code = 0;
  while (std::chrono::steady_clock::now() < end && MainLoopPass(&code)) shard.Step();
}

// In the child: the program started headless on a 1024 x 768 desktop, and a test shard of the
// account "tester" (password "secret") listening on a free port, the program's only login server.
inline std::unique_ptr<testshard::Server> StartProgramAndShard() {
  platform::headless::SetDesktop({32, 1024, 768});
  StartProgram(1);
  testshard::ShardSettings settings;
  settings.account = "tester";
  settings.password = "secret";
  auto shard = std::make_unique<testshard::Server>(settings);
  if (!shard->Listen(0)) return nullptr;
  Config().loginServers = {ServerAddress{"", 0x7F000001u, shard->Port(), true}};
  return shard;
}

// Through the login screens (the password "secret") into the shard's live world: in it once the
// condition holds (by default, the backpack worn).
inline bool LogIn(testshard::Server& shard, const std::function<bool()>& entered = [] {
  return InGame() && ThePlayer() && ThePlayer()->Equipment(21);
}) {
  CAcctLoginGump* login = LoginScreens().accountLogin;
  if (!login) return false;
  login->passwordField->SetText("secret");
  OnAcctLoginOk(login);
  if (!Pump(shard, [] { return LoginScreens().serverList != nullptr; })) return false;
  LoginScreens().serverList->HandleAccept();
  if (!Pump(shard, [] { return LoginScreens().characterSelection != nullptr; })) return false;
  LoginScreens().characterSelection->HandleAccept();
  return Pump(shard, entered);
}

}  // namespace shardplay

#define CHILD_EXPECT(condition)                                                    \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
      shardplay::EndChild(false);                                                  \
    }                                                                              \
  } while (0)
