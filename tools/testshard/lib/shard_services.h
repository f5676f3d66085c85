#pragma once
// The shard as a program with its services: the game shard, the stored client files and the
// gaming-room session of its periphery script, the usage service and the messenger service, all on
// loopback.
#include <cstdint>
#include <string>

#include "tools/testshard/lib/messenger_service.h"
#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/shard.h"
#include "tools/testshard/lib/usage_service.h"

namespace testshard {

struct ServicesOptions {
  int usagePort = -1;      // -1: no usage service; 0: an ephemeral port
  int messengerPort = -1;  // -1: no messenger service; 0: an ephemeral port
  UsageService::Mode usageMode = UsageService::Mode::Ok;
  MessengerService::Delivery delivery = MessengerService::Delivery::Whole;
  bool editServer = false;
  bool confirmIgrSession = true;
  // "--files=FOLDER": the client files the shard keeps are read from and written to the folder.
  std::string filesFolder;
};

// Reads "--usage=PORT", "--messenger=PORT", "--usage-mode=ok|fail|hang",
// "--messenger-delivery=whole|split|joined|unterminated", "--edit-server", "--no-igr-session" and
// "--files=FOLDER";
// false (with a line on stderr) for anything else.
bool ParseServicesOption(const char* argument, ServicesOptions& options);

// The client files the shard keeps for a new player: a per-character "ks.cfg" and "macros.txt".
void StoreStarterFiles(ServerFileStore& store);

// Runs the shard and its services until stopped (SIGINT/SIGTERM); returns the exit code.
int RunShardWithServices(const ShardOptions& shard, const ServicesOptions& services);

}  // namespace testshard
