#pragma once
// Reads one server packet's fields in order through the field codec. Once a read would pass the
// packet's end it yields 0 (or empty text), and so does every read after it: the fields that follow
// a short one are never read from the wrong place.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "net/packet_codec.h"

class PacketReader {
 public:
  explicit PacketReader(PacketBytes packet) : packet_(packet) {}

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int8_t I8() { return static_cast<int8_t>(U8()); }
  // A fixed text field of `width` bytes: its text up to the first NUL (at most `width` bytes).
  std::string Text(std::size_t width);
  // The same into a buffer of `capacity` bytes (cut to capacity - 1 and terminated).
  void TextInto(char* out, std::size_t capacity, std::size_t width);
  // A NUL-terminated text that ends inside the packet; false (and empty) when it does not.
  bool Terminated(std::string& out);
  void Skip(std::size_t count);
  // The bytes from the read position to the packet's end.
  std::span<const uint8_t> Rest() const;

  bool ok() const { return ok_; }
  bool AtEnd() const;
  uint32_t offset() const { return offset_; }

 private:
  PacketBytes packet_;
  uint32_t offset_ = 0;
  bool ok_ = true;
};
