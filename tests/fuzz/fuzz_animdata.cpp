// "animdata.mul" into the animated-art table: counts at most 64, frame indexes inside the offsets.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/anim_data.h"

// Parses the input into a table kept between runs and traps when the returned count or an entry
// read breaks its limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<AnimDataEntry> table(kAnimDataEntryCount);
  int read = ParseAnimDataFile(ByteSpan(data, size), table);
  // Each entry read must be backed by 68 input bytes, so 135 bytes allow at most one.
  if (read < 0 || read > kAnimDataEntryCount || static_cast<std::size_t>(read) > size / 68) __builtin_trap();
  for (int i = 0; i < read; ++i) {
    AnimDataEntry& e = table[static_cast<std::size_t>(i)];
    if (e.frameCount > 64 || e.frameIndex >= 64 || (e.frameCount && e.frameIndex >= e.frameCount)) __builtin_trap();
    // Clears what this input filled, since the static table outlives the call.
    e = AnimDataEntry{};
  }
  return 0;
}
