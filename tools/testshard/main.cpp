// testshard [PORT] [--show]: the local login and game server, listening on loopback only; with
// --show it plays its light and effect show to the client in the world.
#include <cstdlib>
#include <cstring>

#include "tools/testshard/lib/shard.h"

int main(int argc, char** argv) {
  testshard::ShardOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--show") == 0)
      options.show = true;
    else
      options.port = static_cast<uint16_t>(std::atoi(argv[i]));
  }
  return testshard::RunShard(options);
}
