#pragma once
// The shard's side of the map-block check: it can switch the client's check on (0xC6) and checks
// every report it receives (0xC5) against the rule client and server share (net/map_check_rule.h):
// a block is reported only when the nibble of its digest differs from the expected one.
#include <cstdint>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

class MapCheckScript {
 public:
  // Takes a map-block report; false for any other packet.
  bool Handle(const Packet& packet);
  // The blocks reported, in order.
  const std::vector<uint32_t>& Reported() const { return reported_; }
  // Reports that break the rule: the block's digest is the expected one, or it came twice.
  int Wrong() const { return wrong_; }

 private:
  std::vector<uint32_t> reported_;
  int wrong_ = 0;
};

Packet MakeMapCheckEnable();

}  // namespace testshard
