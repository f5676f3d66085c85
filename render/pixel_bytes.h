#pragma once
// Run pixels of the data files (little-endian 16-bit words at any alignment) into aligned pixels.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/le_bytes.h"

inline void LoadLePixels(uint16_t* out, const uint8_t* in, size_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, in, count * 2);
  } else {
    for (size_t i = 0; i < count; ++i) out[i] = LoadLE16(in + 2 * i);
  }
}
