#pragma once
// "animdata.mul": 2,048 groups of a 4-byte header and 8 records of 68 bytes (64 frame offsets,
// frame index, frame count, interval, start delay).
#include <map>
#include <vector>

#include "world/verdata_reader.h"

namespace sampledata {

void EncodeAnimDataRecord(const AnimDataRecord& record, std::vector<uint8_t>& out);
// One group as "verdata.mul" and "animdata.mul" store it.
std::vector<uint8_t> EncodeAnimDataGroup(const std::array<AnimDataRecord, 8>& records);
// A file of `groups` groups; entries not given are all zero.
std::vector<uint8_t> AnimDataBytes(const std::map<int, AnimDataRecord>& entries, int groups = 2048);
// The sample's animated art: the water wheel turns through its four frames.
const std::map<int, AnimDataRecord>& SampleAnimData();
bool WriteSampleAnimData(const std::string& folder);

}  // namespace sampledata
