/*
 * Joins a shard connection to a socket the test holds, then cuts the bytes that arrive there into
 * packets.
 */
#include "tests/support/shard_link.h"

#include <gtest/gtest.h>

#include "net/packet_lengths.h"

namespace shardtest {

ShardLink::ShardLink() {
  if (!platform::SocketPair(fds_)) ADD_FAILURE() << "no socket pair";
  shard_ = std::make_unique<testshard::Connection>(fds_[0], protocol::ProtocolConstantsFromEnvironment(nullptr));
}

ShardLink::~ShardLink() {
  // The connection goes first, while its peer socket is still open; fds_[0] was handed to it, so
  // only the client end is closed here.
  shard_.reset();
  platform::CloseSocket(fds_[1]);
}

std::vector<testshard::Packet> ShardLink::Sent() {
  shard_->Flush();
  std::vector<uint8_t> bytes;
  platform::ReceiveAvailable(fds_[1], bytes);
  std::vector<testshard::Packet> out;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t n = PacketTableLength(bytes[at]);
    // Variable packets carry their whole length, big-endian, after the id: 00 2C means 44 bytes,
    // header included.
    if (n == kVariablePacketLength && at + 2 < bytes.size()) n = static_cast<std::size_t>(bytes[at + 1] << 8 | bytes[at + 2]);
    // A zero length would never advance the loop. An incomplete tail is dropped, not kept for the
    // next call.
    if (n == 0 || n == kVariablePacketLength || at + n > bytes.size()) break;
    out.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  }
  return out;
}

std::vector<uint8_t> Ids(const std::vector<testshard::Packet>& packets) {
  std::vector<uint8_t> ids;
  for (const testshard::Packet& p : packets) ids.push_back(p[0]);
  return ids;
}

}  // namespace shardtest
