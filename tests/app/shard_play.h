#pragma once
// What the tests that run the program against the test shard in a child process share: the child's
// end and checks, the program's passes with the shard's steps until a condition holds, the road
// through the login screens and the frame presented last kept for a look.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/main_loop.h"
#include "gump/input_control_gump.h"
#include "platform/headless/headless.h"
#include "platform/present.h"
#include "screens/login_screens.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"

namespace shardplay {

[[noreturn]] inline void EndChild(bool ok) {
  std::fflush(stderr);
  std::_Exit(ok ? 0 : 1);
}

// What runs beside the program: the shard's steps, and those of any service with it.
using Steps = std::function<void()>;

// The program's main-loop passes and the steps, until the condition holds (5 s at most, or the
// time given).
inline bool Pump(const Steps& steps, const std::function<bool()>& done, int ms = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int code = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (!MainLoopPass(&code)) return false;
    steps();
    if (done()) return true;
  }
  return false;
}

inline bool Pump(testshard::Server& shard, const std::function<bool()>& done, int ms = 5000) {
  return Pump([&] { shard.Step(); }, done, ms);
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

// A few passes to draw what arrived.
inline void Settle(const Steps& steps) {
  int code = 0;
  for (int i = 0; i < 5; ++i) {
    MainLoopPass(&code);
    steps();
  }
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

}  // namespace shardplay

#define CHILD_EXPECT(condition)                                                    \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
      shardplay::EndChild(false);                                                  \
    }                                                                              \
  } while (0)
