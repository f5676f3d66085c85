#pragma once
// The test shard with its messenger service and the mailbox behind it, for the plays that need
// the GM messenger link: made listening as the program's login server and messenger service.
#include <string>

#include "platform/settings_store.h"
#include "tests/app/shard_play.h"
#include "tools/testshard/lib/messenger_mailbox.h"
#include "tools/testshard/lib/messenger_service.h"
#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/shard.h"

namespace shardplay {

struct SocialShard {
  testshard::Server shard;
  testshard::PeripheryScript periphery;
  testshard::MessengerService messenger;
  testshard::MessengerMailbox mailbox;
  explicit SocialShard(const testshard::ShardSettings& s) : shard(s) {}

  // The shard as the login server (its periphery answers the messenger id), the messenger service
  // greeting with the mailbox's addresses and list and answering from it, and the program's
  // setting naming the service.
  bool Listen() {
    shard.SetPeriphery(&periphery);
    if (!ListenAsLoginServer(shard) || !messenger.Listen(0)) return false;
    messenger.SetGreeting({mailbox.AddressMessage(), mailbox.ListMessage()});
    messenger.SetAnswer([this](const std::u16string& line) { return mailbox.Answer(line); });
    platform::SetSetting("MessengerServer", "127.0.0.1," + std::to_string(messenger.Port()));
    return true;
  }

  Steps StepsOf() {
    return [this] {
      shard.Step();
      messenger.Step();
    };
  }
};

}  // namespace shardplay
