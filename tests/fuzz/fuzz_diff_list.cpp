// The difference lists: every whole 4-byte number maps to its position.
#include <cstddef>
#include <cstdint>

#include "world/diff_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto map = ParseDiffList(ByteSpan(data, size));
  if (map.size() > size / 4) __builtin_trap();
  for (auto& [block, position] : map)
    if (position < 0 || static_cast<std::size_t>(position) >= size / 4) __builtin_trap();
  return 0;
}
