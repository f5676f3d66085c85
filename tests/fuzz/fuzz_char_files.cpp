// The binary per-character files on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/char_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  ParseCharData(bytes);
  return 0;
}
