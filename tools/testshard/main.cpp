// testshard [PORT]: the local login and game server, listening on loopback only.
#include <cstdlib>

#include "tools/testshard/lib/shard.h"

int main(int argc, char** argv) {
  testshard::ShardOptions options;
  if (argc > 1) options.port = static_cast<uint16_t>(std::atoi(argv[1]));
  return testshard::RunShard(options);
}
