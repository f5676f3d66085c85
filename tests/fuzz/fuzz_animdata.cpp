// "animdata.mul" into the animated-art table: counts at most 64, frame indexes inside the offsets.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/anim_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<AnimDataEntry> table(kAnimDataEntryCount);
  ParseAnimDataFile(ByteSpan(data, size), table);
  for (const AnimDataEntry& e : table)
    if (e.frameCount > 64 || e.frameIndex >= 64 || (e.frameCount && e.frameIndex >= e.frameCount)) __builtin_trap();
  return 0;
}
