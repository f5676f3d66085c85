#include "tools/testshard/lib/shard.h"

#include <csignal>
#include <cstdio>

#include "platform/clock.h"

namespace testshard {
namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int RunShard(const ShardOptions& options) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("testshard: listening on 127.0.0.1:%u\n", options.port);
  std::fflush(stdout);
  while (!g_stop) platform::SleepMs(50);
  return 0;
}

}  // namespace testshard
