/*
 * Reads the fields of one packet in turn, with the codec moving a shared offset. The first failed
 * read clears ok_, which nothing sets again; later reads then yield zero or empty text, so a
 * caller can read all its fields and test ok() once at the end.
 */
#include "net/packet_reader.h"

#include <cstring>

#include "net/packet_lengths.h"

uint8_t PacketReader::U8() {
  uint8_t v = 0;
  if (ok_ && !PacketGet8(packet_, offset_, v)) ok_ = false;
  return ok_ ? v : 0;
}

uint16_t PacketReader::U16() {
  uint16_t v = 0;
  if (ok_ && !PacketGet16(packet_, offset_, v)) ok_ = false;
  return ok_ ? v : 0;
}

uint32_t PacketReader::U32() {
  uint32_t v = 0;
  if (ok_ && !PacketGet32(packet_, offset_, v)) ok_ = false;
  return ok_ ? v : 0;
}

std::string PacketReader::Text(std::size_t width) {
  const uint8_t* field = nullptr;
  if (!ok_ || !PacketGetFixed(packet_, offset_, field, width)) {
    ok_ = false;
    return {};
  }
  const void* nul = std::memchr(field, 0, width);
  // A text that fills its field has no NUL and is taken at full width.
  const std::size_t n = nul ? static_cast<std::size_t>(static_cast<const uint8_t*>(nul) - field) : width;
  return std::string(reinterpret_cast<const char*>(field), n);
}

void PacketReader::TextInto(char* out, std::size_t capacity, std::size_t width) {
  if (!out || capacity == 0) {
    // With nowhere to write, the field is still passed over, so the next read starts in the right
    // place.
    Skip(width);
    return;
  }
  const std::string text = Text(width);
  // One byte is kept for the NUL: a capacity of 4 holds three characters. The whole field is
  // consumed even when the text is cut.
  const std::size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

bool PacketReader::Terminated(std::string& out) {
  out.clear();
  const char* text = nullptr;
  if (!ok_ || !PacketGetBoundedString(packet_, offset_, text)) {
    ok_ = false;
    return false;
  }
  out = text;
  return true;
}

void PacketReader::Skip(std::size_t count) {
  const uint8_t* ignored = nullptr;
  if (ok_ && !PacketGetFixed(packet_, offset_, ignored, count)) ok_ = false;
}

std::span<const uint8_t> PacketReader::Rest() const {
  if (!ok_ || packet_.empty()) return {};
  const std::size_t length = PacketLength(packet_);
  const std::size_t start = PacketHeaderSize(packet_[0]) + offset_;
  if (start >= length) return {};
  return packet_.subspan(start, length - start);
}

bool PacketReader::AtEnd() const { return Rest().empty(); }
