#pragma once
// Little-endian reading of data-file bytes. Every reader of a game data file takes its bytes as a
// span and goes through these helpers: a read that would pass the end fails (answers false and
// leaves the position), so no reader ever touches a byte outside its span.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

using ByteSpan = std::span<const uint8_t>;

inline uint16_t LoadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t LoadLE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t LoadLE32s(const uint8_t* p) { return static_cast<int32_t>(LoadLE32(p)); }
inline void StoreLE16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreLE32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// True when [offset, offset + length) lies inside a buffer of `size` bytes (no overflow).
inline bool RangeInside(int64_t offset, int64_t length, int64_t size) {
  return offset >= 0 && length >= 0 && size >= 0 && offset <= size && length <= size - offset;
}

// A cursor over a byte span.
class LeReader {
 public:
  explicit LeReader(ByteSpan bytes) : bytes_(bytes) {}

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }
  bool Seek(std::size_t pos) {
    if (pos > bytes_.size()) return false;
    pos_ = pos;
    return true;
  }
  bool Skip(std::size_t n) {
    if (n > Remaining()) return false;
    pos_ += n;
    return true;
  }

  bool U8(uint8_t& out) {
    if (Remaining() < 1) return false;
    out = bytes_[pos_++];
    return true;
  }
  bool I8(int8_t& out) {
    uint8_t v;
    if (!U8(v)) return false;
    out = static_cast<int8_t>(v);
    return true;
  }
  bool U16(uint16_t& out) {
    if (Remaining() < 2) return false;
    out = LoadLE16(bytes_.data() + pos_);
    pos_ += 2;
    return true;
  }
  bool I16(int16_t& out) {
    uint16_t v;
    if (!U16(v)) return false;
    out = static_cast<int16_t>(v);
    return true;
  }
  bool U32(uint32_t& out) {
    if (Remaining() < 4) return false;
    out = LoadLE32(bytes_.data() + pos_);
    pos_ += 4;
    return true;
  }
  bool I32(int32_t& out) {
    uint32_t v;
    if (!U32(v)) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  // n raw bytes into dest.
  bool Bytes(void* dest, std::size_t n) {
    if (n > Remaining()) return false;
    if (n) std::memcpy(dest, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  // A fixed text field of n bytes, cut at its first NUL.
  bool FixedText(std::string& out, std::size_t n) {
    if (n > Remaining()) return false;
    const char* p = reinterpret_cast<const char*>(bytes_.data() + pos_);
    std::size_t len = 0;
    while (len < n && p[len] != '\0') ++len;
    out.assign(p, len);
    pos_ += n;
    return true;
  }

 private:
  ByteSpan bytes_;
  std::size_t pos_ = 0;
};

// Appends little-endian values to a byte vector (writers of data files and tests).
template <class Vec>
inline void PutLE16(Vec& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
template <class Vec>
inline void PutLE32(Vec& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
