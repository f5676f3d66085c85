// testshard [PORT] [OPTIONS]: the local login and game server, listening on loopback only, with
// its services (see ParseServicesOption).
#include <cstdlib>

#include "tools/testshard/lib/shard_services.h"

int main(int argc, char** argv) {
  testshard::ShardOptions options;
  testshard::ServicesOptions services;
  int first = 1;
  if (argc > 1 && argv[1][0] != '-') {
    options.port = static_cast<uint16_t>(std::atoi(argv[1]));
    first = 2;
  }
  for (int i = first; i < argc; ++i)
    if (!testshard::ParseServicesOption(argv[i], services)) return 2;
  return testshard::RunShardWithServices(options, services);
}
