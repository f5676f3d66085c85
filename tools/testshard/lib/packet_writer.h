#pragma once
// Big-endian fields of the packets the shard's scripts write, with the length field of a variable
// packet filled in at the end.
#include <cstdint>
#include <cstring>
#include <string>

#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

class PacketWriter {
 public:
  explicit PacketWriter(uint8_t id, bool variable = false) : p_(variable ? Packet{id, 0, 0} : Packet{id}), variable_(variable) {}
  PacketWriter& U8(uint32_t v) {
    p_.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  PacketWriter& U16(uint32_t v) { return U8(v >> 8).U8(v); }
  PacketWriter& U32(uint32_t v) { return U16(v >> 16).U16(v & 0xFFFF); }
  // A text in exactly width bytes, cut or padded with zeros.
  PacketWriter& Fixed(const char* text, std::size_t width) {
    const std::size_t n = strnlen(text, width);
    p_.insert(p_.end(), text, text + n);
    p_.insert(p_.end(), width - n, 0);
    return *this;
  }
  // A text and its 0.
  PacketWriter& Text(const std::string& text) {
    p_.insert(p_.end(), text.begin(), text.end());
    return U8(0);
  }
  // UTF-16 units in either byte order and a 0 unit.
  PacketWriter& Units(const std::u16string& text, bool bigEndian) {
    for (char16_t u : text) bigEndian ? U16(u) : U8(u & 0xFF).U8(u >> 8);
    return U16(0);
  }
  Packet Done() {
    if (variable_) {
      p_[1] = static_cast<uint8_t>(p_.size() >> 8);
      p_[2] = static_cast<uint8_t>(p_.size());
    }
    return p_;
  }

 private:
  Packet p_;
  bool variable_;
};

}  // namespace testshard
