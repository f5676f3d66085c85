/*
 * Reads a client's block report, hashes its data bytes with MD5 and compares the digest's nibble
 * with the table's entry for that block; Handle records the blocks and counts broken rules.
 */
#include "tools/testshard/lib/shard_map_check.h"

#include <nettle/md5.h>

#include <algorithm>

#include "world/map_check_rule.h"

namespace testshard {

Packet MakeMapCheckEnable() { return Packet{0xC6}; }

bool MapCheckScript::Handle(const Packet& packet) {
  if (packet.empty() || packet[0] != 0xC5) return false;
  // A whole report is 7 leading bytes plus 196 hashed ones; another size counts as wrong and its
  // block is not recorded.
  if (packet.size() != 203) {
    ++wrong_;
    return true;
  }
  const uint32_t block = (uint32_t{packet[1]} << 24) | (uint32_t{packet[2]} << 16) | (uint32_t{packet[3]} << 8) | packet[4];
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, 196, packet.data() + 7);
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&ctx, sizeof digest, digest);
  static const std::vector<uint8_t> table = mapcheck::ExpectedValueTable(768u * 512u);
  const bool expected = mapcheck::DigestNibble(digest) == mapcheck::ExpectedNibble(table, block);
  // Searched before the push_back below; afterwards every block would look repeated.
  const bool twice = std::find(reported_.begin(), reported_.end(), block) != reported_.end();
  if (expected || twice || packet[5] != 0 || packet[6] != 0) ++wrong_;
  reported_.push_back(block);
  return true;
}

}  // namespace testshard
