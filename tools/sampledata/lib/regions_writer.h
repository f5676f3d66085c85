#pragma once
// "regions.mul": a version word (none below 0xFACE) and region records of 58, 103 or 107 bytes.
#include <vector>

#include "world/region_reader.h"

namespace sampledata {

// Writes the records in the layout of `version` (below 0xFACE: no version word, 58-byte records).
std::vector<uint8_t> RegionsBytes(uint16_t version, const std::vector<RegionRecord>& records);
const std::vector<RegionRecord>& SampleRegions();
bool WriteSampleRegions(const std::string& folder);

}  // namespace sampledata
