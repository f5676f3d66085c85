// testshard [PORT] [OPTIONS]: the local login and game server, listening on loopback only, with
// its services (see ParseServicesOption); "--settings=FILE" names the settings file with the one
// account it accepts (tools/testshard/testshard.ini); with --show it plays its light and effect show
// to the client in the world.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/testshard/lib/shard_services.h"

int main(int argc, char** argv) {
  testshard::ShardOptions options;
  testshard::ServicesOptions services;
  int first = 1;
  if (argc > 1 && argv[1][0] != '-') {
    options.port = static_cast<uint16_t>(std::atoi(argv[1]));
    first = 2;
  }
  constexpr const char* kSettings = "--settings=";
  for (int i = first; i < argc; ++i) {
    if (std::strcmp(argv[i], "--show") == 0) {
      options.show = true;
    } else if (std::strncmp(argv[i], kSettings, std::strlen(kSettings)) == 0) {
      const char* path = argv[i] + std::strlen(kSettings);
      if (!testshard::LoadShardSettings(path, options.settings)) {
        std::fprintf(stderr, "testshard: cannot read the settings file '%s'\n", path);
        return 1;
      }
    } else if (!testshard::ParseServicesOption(argv[i], services)) {
      return 2;
    }
  }
  return testshard::RunShardWithServices(options, services);
}
