#pragma once
// The world fixture connected to the local test shard over loopback, in game mode: the player's
// walk requests go out through the program's send road and the shard's answers come back through
// the dispatcher. Where the program has no handler of its own yet for the walking packets (0x20,
// 0x21, 0x22, 0x97), the fixture installs one that does what the protocol says.
#include <functional>

#include "tests/world/map_fixture.h"
#include "tools/testshard/lib/shard.h"

namespace worldtest {

class WalkShardTest : public MapTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Logs the game connection in; the player stands at (x, y, z) facing `facing` on both sides.
  void Connect(int x, int y, int z, int facing);
  // Client passes and shard steps until the condition holds (2 s of real time at most).
  bool Pump(const std::function<bool()>& done);
  // Pumps until every sent request is answered and the step animation has shown the whole queue.
  bool Settle();
  // Requests one step and settles; answers whether it was queued.
  bool Step(int direction, bool run = false);

  // The shard accepts the account the fixture logs in with.
  static testshard::ShardSettings TestAccount();
  testshard::Server shard_{TestAccount()};
  std::size_t requestsSent_ = 0;  // walk requests the client sent
  CPlayerMobile* player_ = nullptr;
};

}  // namespace worldtest
