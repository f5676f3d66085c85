#pragma once
// What the tests that run the program against the test shard in a child process share: the child's
// end and checks, and the program's passes with the shard's steps until a condition holds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/main_loop.h"
#include "tools/testshard/lib/shard.h"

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

}  // namespace shardplay

#define CHILD_EXPECT(condition)                                                    \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
      shardplay::EndChild(false);                                                  \
    }                                                                              \
  } while (0)
