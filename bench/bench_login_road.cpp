// Login to world entry against the local test shard over loopback, headless: the program started
// once on a sample installation, then per iteration the account login, the shard list, the relay to
// a new game connection, the character list, play and the world's entry, up to the login complete.
// The client side runs the network pass back to back (the main loop's idle sleep until the next
// tick is left out), the shard steps in the same thread.
//
//   ./build/bench/bench_login_road --benchmark_repetitions=5
// Target: under 200 ms of wall time from the account login to the world.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/started_program.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/input_control_gump.h"
#include "net/network.h"
#include "screens/login_screens.h"
#include "screens/quit_game.h"
#include "tools/testshard/lib/shard.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

bool StartOnce() { return benchprogram::StartOnce("login"); }

// Network passes and shard steps until the condition holds; false after 5 s.
template <class Done>
bool Pump(testshard::Server& shard, Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    NetService();
    shard.Step();
    if (done()) return true;
  }
  return false;
}

// One login from the account login screen to the world; the step that failed, or null.
const char* Login(testshard::Server& shard) {
  CAcctLoginGump* login = LoginScreens().accountLogin;
  if (!login) return "no account login screen";
  login->passwordField->SetText("secret");
  OnAcctLoginOk(login);
  if (!Pump(shard, [] { return LoginScreens().serverList != nullptr; })) return "no server list";
  LoginScreens().serverList->HandleAccept();
  if (!Pump(shard, [] { return LoginScreens().characterSelection != nullptr; })) return "no character list";
  LoginScreens().characterSelection->HandleAccept();
  if (!Pump(shard, [] { return InGame() && GetObjectBySerial(0x00001003u) != nullptr; })) return "no world entry";
  return nullptr;
}

void BM_LoginToWorldEntry(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("the program did not start on a sample installation");
    return;
  }
  testshard::ShardSettings settings;
  settings.account = "tester";
  settings.password = "secret";
  settings.mobileStepMs = 1000000;  // the mobiles stand still during the measurement
  testshard::Server shard(settings);
  if (!shard.Listen(0)) {
    state.SkipWithError("the shard cannot listen");
    return;
  }
  Config().loginServers = {ServerAddress{"", 0x7F000001u, shard.Port(), true}};
  for (auto _ : state) {
    const char* failed = Login(shard);
    state.PauseTiming();
    LogoutToLoginScreen();
    NetService();
    shard.Step();
    if (failed) {
      state.SkipWithError(failed);
      break;
    }
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_LoginToWorldEntry)->Unit(benchmark::kMillisecond)->UseRealTime();
