#pragma once
// What the tests that run the program against the test shard in a child process share: the child's
// end and checks, and the program's passes with the shard's steps until a condition holds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/main_loop.h"
#include "tools/testshard/lib/shard.h"
#include "world/object_manager.h"

namespace shardplay {

[[noreturn]] inline void EndChild(bool ok) {
  std::fflush(stderr);
  std::_Exit(ok ? 0 : 1);
}

// The program's main-loop passes and the shard's steps, until the condition holds (5 s at most, or
// the time given).
inline bool Pump(testshard::Server& shard, const std::function<bool()>& done, int ms = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int code = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (!MainLoopPass(&code)) return false;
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

}  // namespace shardplay

#define CHILD_EXPECT(condition)                                                    \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
      shardplay::EndChild(false);                                                  \
    }                                                                              \
  } while (0)
