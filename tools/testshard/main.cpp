// testshard [PORT] [--settings FILE]: the local login and game server, listening on loopback only.
// The settings file names the one account it accepts (tools/testshard/testshard.ini).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/testshard/lib/shard.h"

int main(int argc, char** argv) {
  testshard::ShardOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc) {
      if (!testshard::LoadShardSettings(argv[++i], options.settings)) {
        std::fprintf(stderr, "testshard: cannot read the settings file '%s'\n", argv[i]);
        return 1;
      }
    } else {
      options.port = static_cast<uint16_t>(std::atoi(argv[i]));
    }
  }
  return testshard::RunShard(options);
}
