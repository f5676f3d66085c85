#pragma once
// A server packet written field by field for the handler tables: fixed packets as they stand,
// variable ones with their length filled in when done.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/packet_lengths.h"

namespace handlertest {

struct PacketBuilder {
  std::vector<uint8_t> b;
  explicit PacketBuilder(uint8_t id) : b{id} {
    if (PacketIsVariable(id)) b.insert(b.end(), {0, 0});
  }
  PacketBuilder& u8(uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  PacketBuilder& u16(uint32_t v) { return u8(v >> 8).u8(v); }
  PacketBuilder& u32(uint32_t v) { return u16(v >> 16).u16(v); }
  PacketBuilder& text(const std::string& t) {
    b.insert(b.end(), t.begin(), t.end());
    return *this;
  }
  // The text and its terminating zero.
  PacketBuilder& z(const std::string& t) { return text(t).u8(0); }
  // The text in a field of that width, padded with zeros (or cut).
  PacketBuilder& fixed(const std::string& t, std::size_t width) {
    std::string f = t;
    f.resize(width, '\0');
    return text(f);
  }
  // The text after a one-byte length.
  PacketBuilder& pstr(const std::string& t) { return u8(static_cast<uint32_t>(t.size())).text(t); }
  // 16-bit units, high byte first.
  PacketBuilder& wide(const std::u16string& t) {
    for (char16_t c : t) u16(c);
    return *this;
  }
  std::vector<uint8_t> done() {
    if (PacketIsVariable(b[0])) {
      b[1] = static_cast<uint8_t>(b.size() >> 8);
      b[2] = static_cast<uint8_t>(b.size());
    }
    return b;
  }
};

}  // namespace handlertest
