#pragma once
// The local test shard: a login and game server on loopback for tests and the run command.
#include <cstdint>

namespace testshard {

struct ShardOptions {
  uint16_t port = 2593;  // 0 picks an ephemeral port
};

// Runs the shard until stopped (SIGINT/SIGTERM); returns the exit code.
int RunShard(const ShardOptions& options);

}  // namespace testshard
