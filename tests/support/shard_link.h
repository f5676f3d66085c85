#pragma once
// A shard connection whose client end the test reads: what the shard's scripts queue on it comes
// back as whole packets, cut by the client's packet-length table.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/socket.h"
#include "tools/testshard/lib/shard_connection.h"

namespace shardtest {

class ShardLink {
 public:
  ShardLink();
  ~ShardLink();
  ShardLink(const ShardLink&) = delete;
  ShardLink& operator=(const ShardLink&) = delete;

  testshard::Connection& Shard() { return *shard_; }
  // Every packet the shard sent since the last call.
  std::vector<testshard::Packet> Sent();

 private:
  platform::SocketHandle fds_[2] = {platform::kNoSocket, platform::kNoSocket};
  std::unique_ptr<testshard::Connection> shard_;
};

std::vector<uint8_t> Ids(const std::vector<testshard::Packet>& packets);

}  // namespace shardtest
