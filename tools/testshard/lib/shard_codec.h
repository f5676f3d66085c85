#pragma once
// The shard's own compressor for its game-mode stream, and its own packet-length table for
// framing what the client sends.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testshard {

class BitWriter {
 public:
  // Appends the low `bits` bits of code, most significant first.
  void Put(uint32_t code, unsigned bits);
  // Fills the current byte with 0 bits.
  void Align();

 private:
  friend class Compressor;
  std::vector<uint8_t> out_;
  uint8_t acc_ = 0;
  unsigned used_ = 0;
};

class Compressor {
 public:
  void Add(const uint8_t* bytes, std::size_t count);
  // The end-of-packet mark, then zero bits up to the byte boundary.
  void EndPacket();
  // The whole bytes written so far.
  std::vector<uint8_t> Take();

 private:
  BitWriter bits_;
};

// Code length of a symbol (0..255 bytes, 256 the end-of-packet mark).
unsigned CodeBits(unsigned symbol);
// Total length of a packet id: -1 for a variable packet, 0 for ids outside the table.
int PacketLengthOf(uint8_t id);

// The packets compressed one after another; the end-of-packet mark follows every packet, or (with
// endEachPacket false) only the last one.
std::vector<uint8_t> CompressPackets(const std::vector<std::vector<uint8_t>>& packets, bool endEachPacket = true);

}  // namespace testshard
