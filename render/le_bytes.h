#pragma once
// Little-endian reads from the data files' bytes. Callers check the bounds first.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

inline uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Copies `count` little-endian 16-bit pixels from bytes into aligned pixels.
inline void LoadLePixels(uint16_t* out, const uint8_t* in, size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, in, count * 2);
  } else {
    for (size_t i = 0; i < count; ++i) out[i] = ReadLe16(in + 2 * i);
  }
}
