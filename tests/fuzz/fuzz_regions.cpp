// "regions.mul" in any of its layouts.
#include <cstddef>
#include <cstdint>

#include "world/region_reader.h"

// Parses the bytes once, then traps on more than kRegionSlots records, an id past the slots or a
// string over 40.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegionFile f = ParseRegions(ByteSpan(data, size));
  if (f.records.size() > static_cast<std::size_t>(kRegionSlots)) __builtin_trap();
  for (const RegionRecord& r : f.records)
    if (r.id >= kRegionSlots || r.name.size() > 40 || r.text.size() > 40) __builtin_trap();
  return 0;
}
