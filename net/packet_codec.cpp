/*
 * Writes and reads packet fields within the limits set by the length table. PacketBegin must come
 * first, as it lays out the buffer by id; every put then ends in PacketPutBytes, which alone
 * checks the room and keeps the length field. Every get asks ReadPosition for its place and moves
 * the caller's offset only when the field was read, so a failed read can be seen and leaves the
 * offset at that field.
 */
#include "net/packet_codec.h"

#include <cstring>

#include "net/packet_lengths.h"
#include "net/wire_bytes.h"

void PacketBegin(PacketBuffer& p, uint8_t id) {
  p.overflow_ = false;
  p.variable_ = PacketIsVariable(id);
  if (p.variable_) {
    // The length in bytes 1 and 2 counts the header too, so an empty variable packet already says
    // 3.
    p.bytes_.assign({id, 0, 3});
    p.bytes_.reserve(64);
    p.position_ = 3;
  } else {
    // An id outside the table has no length: it gets only its id byte and refuses every field.
    std::size_t length = PacketIdKnown(id) ? PacketTableLength(id) : 1;
    p.bytes_.assign(length, 0);
    p.bytes_[0] = id;
    p.position_ = 1;
  }
}

void PacketPutBytes(PacketBuffer& p, const void* bytes, std::size_t count) {
  // A buffer without PacketBegin takes nothing. After one refused field the later ones are refused
  // as well, even if they would fit, so no field can slide into the place of a missing one.
  if (p.bytes_.empty() || p.overflow_) return;
  const uint8_t* src = static_cast<const uint8_t*>(bytes);
  if (p.variable_) {
    if (p.position_ + count > PacketBuffer::kMaxLength) {
      p.overflow_ = true;
      return;
    }
    p.bytes_.insert(p.bytes_.end(), src, src + count);
    p.position_ += count;
    // Rewritten after each put, so the packet can be sent at any point: a four-byte field after
    // the header makes the length 7.
    WriteBE16(p.bytes_.data() + 1, static_cast<uint16_t>(p.position_));
  } else {
    // A fixed packet of 5 bytes starts at position 1 and takes one 32-bit field, as 1 + 4 is 5;
    // one more byte is refused.
    if (p.position_ + count > p.bytes_.size()) {
      p.overflow_ = true;
      return;
    }
    if (count) std::memcpy(p.bytes_.data() + p.position_, src, count);
    p.position_ += count;
  }
}

void PacketPut8(PacketBuffer& p, uint8_t v) { PacketPutBytes(p, &v, 1); }

void PacketPut16(PacketBuffer& p, uint16_t v) {
  uint8_t b[2];
  WriteBE16(b, v);
  PacketPutBytes(p, b, 2);
}

void PacketPut32(PacketBuffer& p, uint32_t v) {
  uint8_t b[4];
  WriteBE32(b, v);
  PacketPutBytes(p, b, 4);
}

void PacketPutFixedText(PacketBuffer& p, const char* text, std::size_t width) {
  std::vector<uint8_t> field(width, 0);
  if (text) {
    // Looks at no more than `width` bytes, so the text needs no NUL within them; "abc" in a width
    // of 8 leaves five zeros.
    std::size_t n = strnlen(text, width);
    std::memcpy(field.data(), text, n);
  }
  PacketPutBytes(p, field.data(), width);
}

void PacketPutText(PacketBuffer& p, const char* text) {
  if (!text) text = "";
  PacketPutBytes(p, text, std::strlen(text) + 1);
}

void PacketPutUnicode(PacketBuffer& p, const char16_t* text, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Split by hand, as PacketPut16 would put the high byte first: 0x0041 goes out as 41 00.
    uint8_t b[2] = {static_cast<uint8_t>(text[i]), static_cast<uint8_t>(text[i] >> 8)};
    PacketPutBytes(p, b, 2);
  }
}

void PacketPutUnicodeBE(PacketBuffer& p, const char16_t* text, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) PacketPut16(p, static_cast<uint16_t>(text[i]));
}

std::size_t PacketLength(PacketBytes packet) {
  if (packet.empty() || !PacketIdKnown(packet[0])) return 0;
  std::size_t length;
  if (PacketIsVariable(packet[0])) {
    if (packet.size() < 3) return 0;
    length = ReadBE16(packet.data() + 1);
  } else {
    length = PacketTableLength(packet[0]);
  }
  // A length field that claims more than is present is cut here, and the reads take their limit
  // from this result.
  return length < packet.size() ? length : packet.size();
}

namespace {

// The position of a read of `size` bytes, or false when it would end past the packet.
bool ReadPosition(PacketBytes packet, uint32_t offset, std::size_t size, std::size_t* pos) {
  if (packet.empty()) return false;
  std::size_t length = PacketLength(packet);
  std::size_t start = PacketHeaderSize(packet[0]) + static_cast<std::size_t>(offset);
  // Testing start first keeps length - start from wrapping below zero. With a variable packet of
  // length 7 and offset 2, start is 5: two bytes fit, four do not.
  if (start > length || size > length - start) return false;
  *pos = start;
  return true;
}

}  // namespace

bool PacketGet8(PacketBytes packet, uint32_t& offset, uint8_t& out) {
  std::size_t pos;
  out = 0;
  if (!ReadPosition(packet, offset, 1, &pos)) return false;
  out = packet[pos];
  offset += 1;
  return true;
}

bool PacketGet16(PacketBytes packet, uint32_t& offset, uint16_t& out) {
  std::size_t pos;
  out = 0;
  if (!ReadPosition(packet, offset, 2, &pos)) return false;
  out = ReadBE16(packet.data() + pos);
  offset += 2;
  return true;
}

bool PacketGet32(PacketBytes packet, uint32_t& offset, uint32_t& out) {
  std::size_t pos;
  out = 0;
  if (!ReadPosition(packet, offset, 4, &pos)) return false;
  out = ReadBE32(packet.data() + pos);
  offset += 4;
  return true;
}

bool PacketGetFixed(PacketBytes packet, uint32_t& offset, const uint8_t*& out, std::size_t size) {
  std::size_t pos;
  out = nullptr;
  if (!ReadPosition(packet, offset, size, &pos)) return false;
  out = packet.data() + pos;
  offset += static_cast<uint32_t>(size);
  return true;
}

bool PacketGetBoundedString(PacketBytes packet, uint32_t& offset, const char*& out) {
  std::size_t pos;
  out = nullptr;
  // A size of 0 only checks that the start is not past the end; the search below then finds the
  // NUL or fails.
  if (!ReadPosition(packet, offset, 0, &pos)) return false;
  std::size_t length = PacketLength(packet);
  const void* nul = pos < length ? std::memchr(packet.data() + pos, 0, length - pos) : nullptr;
  if (!nul) return false;
  std::size_t end = static_cast<const uint8_t*>(nul) - packet.data();
  out = reinterpret_cast<const char*>(packet.data() + pos);
  // The NUL is counted, so "abc" moves the offset by 4.
  offset += static_cast<uint32_t>(end + 1 - pos);
  return true;
}

bool PacketGetString(PacketBytes packet, uint32_t& offset, const char*& out) {
  return PacketGetBoundedString(packet, offset, out);
}
