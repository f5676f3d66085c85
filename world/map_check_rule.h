#pragma once
// The map-block check as client and server agree on it. When the server switches the check on,
// the client compares 4 bits of the MD5 digest of every map block it reads with the block's entry
// in a table of expected values (one nibble per block, two blocks per byte: an even block in the
// high nibble, an odd one in the low) and reports a block that differs with packet 0xC5.
//
// This project's table holds, for every block, the nibble of a block of 196 zero bytes (an
// unwritten block of a sparse map file). Header-only, shared by the client and the local test
// shard, which checks the reports it receives against the same rule.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mapcheck {

// The 4 bits of a digest that are compared: the low nibble of its last byte.
inline uint8_t DigestNibble(const uint8_t digest[16]) { return digest[15] & 0x0F; }

// The nibble of the digest of 196 zero bytes (3db1245b1350a34c1a8aa762299dd415).
inline constexpr uint8_t kUnwrittenBlockNibble = 0x5;

// The table of expected values for a map of `blocks` blocks.
inline std::vector<uint8_t> ExpectedValueTable(std::size_t blocks) {
  return std::vector<uint8_t>((blocks + 1) / 2, static_cast<uint8_t>(kUnwrittenBlockNibble << 4 | kUnwrittenBlockNibble));
}

// Block b's expected nibble; a block outside the table expects the unwritten block's.
inline uint8_t ExpectedNibble(const std::vector<uint8_t>& table, int64_t block) {
  if (block < 0 || static_cast<std::size_t>(block / 2) >= table.size()) return kUnwrittenBlockNibble;
  uint8_t pair = table[static_cast<std::size_t>(block / 2)];
  return (block & 1) ? (pair & 0x0F) : static_cast<uint8_t>(pair >> 4);
}

}  // namespace mapcheck
