#pragma once
// The field codec: every client packet is written and every server packet is read through these
// functions. Integers are big-endian on the wire; the length field of a variable packet always
// equals the bytes written so far.
//
// Writing goes into a PacketBuffer, which carries its own write position, so any number of packets
// can be built at once. A fixed packet is sized to its table length at PacketBegin (unwritten
// fields stay 0); a write past that length, or past 65,535 bytes of a variable packet, is refused
// and marks the packet overflowed (SendPacket then drops it with a log line).
//
// Reading takes a framed packet (id byte first) and a caller-owned offset counting the bytes read
// after the header. No read ever goes past the packet's end: a failed read yields 0 / nothing,
// leaves the offset where it was and answers false.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

using PacketBytes = std::span<const uint8_t>;

class PacketBuffer {
 public:
  static constexpr std::size_t kMaxLength = 65535;

  const uint8_t* data() const { return bytes_.data(); }
  std::size_t size() const { return bytes_.size(); }
  PacketBytes bytes() const { return {bytes_.data(), bytes_.size()}; }
  uint8_t id() const { return bytes_.empty() ? 0 : bytes_[0]; }
  bool empty() const { return bytes_.empty(); }
  bool overflowed() const { return overflow_; }

 private:
  friend void PacketBegin(PacketBuffer&, uint8_t);
  friend void PacketPutBytes(PacketBuffer&, const void*, std::size_t);
  std::vector<uint8_t> bytes_;
  std::size_t position_ = 0;  // next byte to write
  bool variable_ = false;
  bool overflow_ = false;
};

void PacketBegin(PacketBuffer& p, uint8_t id);
void PacketPut8(PacketBuffer& p, uint8_t v);
void PacketPut16(PacketBuffer& p, uint16_t v);
void PacketPut32(PacketBuffer& p, uint32_t v);
void PacketPutBytes(PacketBuffer& p, const void* bytes, std::size_t count);
// A text field of exactly `width` bytes: the text cut to the width, NUL-padded (no NUL when it fills it).
void PacketPutFixedText(PacketBuffer& p, const char* text, std::size_t width);
// A text and its NUL.
void PacketPutText(PacketBuffer& p, const char* text);
// UTF-16 code units, each least significant byte first, no terminator.
void PacketPutUnicode(PacketBuffer& p, const char16_t* text, std::size_t count);
// UTF-16 code units, each most significant byte first, no terminator.
void PacketPutUnicodeBE(PacketBuffer& p, const char16_t* text, std::size_t count);

// The packet's total length: its length field (variable) or its table length (fixed), never more
// than the bytes present; 0 for ids of 0xD5 and above.
std::size_t PacketLength(PacketBytes packet);

bool PacketGet8(PacketBytes packet, uint32_t& offset, uint8_t& out);
bool PacketGet16(PacketBytes packet, uint32_t& offset, uint16_t& out);
bool PacketGet32(PacketBytes packet, uint32_t& offset, uint32_t& out);
// A field of `size` bytes: a pointer into the packet.
bool PacketGetFixed(PacketBytes packet, uint32_t& offset, const uint8_t*& out, std::size_t size);
// A NUL-terminated text that ends inside the packet: a pointer into the packet, the offset past its NUL.
bool PacketGetString(PacketBytes packet, uint32_t& offset, const char*& out);
bool PacketGetBoundedString(PacketBytes packet, uint32_t& offset, const char*& out);
