/*
 * Builds the bytes of "animdata.mul" from a sparse map of records keyed by art number.
 * AnimDataBytes goes through the groups in order, fills gaps with zero records and leaves the byte
 * layout to the group and record encoders, so a record's place in the file alone tells its number.
 */
#include "tools/sampledata/lib/animdata_writer.h"

#include "core/le_bytes.h"
#include "tools/sampledata/lib/effect_samples.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/map_writer.h"

namespace sampledata {

void EncodeAnimDataRecord(const AnimDataRecord& r, std::vector<uint8_t>& out) {
  for (int8_t o : r.offsets) out.push_back(static_cast<uint8_t>(o));
  out.push_back(r.frameIndex);
  out.push_back(r.frameCount);
  out.push_back(r.interval);
  out.push_back(r.startDelay);
}

// A group takes 4 + 8 * 68 = 548 bytes, and its header is written as 0.
std::vector<uint8_t> EncodeAnimDataGroup(const std::array<AnimDataRecord, 8>& records) {
  std::vector<uint8_t> b;
  PutLE32(b, 0);
  for (const AnimDataRecord& r : records) EncodeAnimDataRecord(r, b);
  return b;
}

std::vector<uint8_t> AnimDataBytes(const std::map<int, AnimDataRecord>& entries, int groups) {
  std::vector<uint8_t> b;
  b.reserve(static_cast<std::size_t>(groups) * kAnimDataGroupSize);
  for (int g = 0; g < groups; ++g) {
    std::array<AnimDataRecord, 8> records{};
    for (int i = 0; i < 8; ++i) {
      // Number 13 lands in group 1 as record 5. Keys at or beyond groups * 8 are never looked up
      // and so are left out.
      auto it = entries.find(g * 8 + i);
      if (it != entries.end()) records[static_cast<std::size_t>(i)] = it->second;
    }
    std::vector<uint8_t> group = EncodeAnimDataGroup(records);
    b.insert(b.end(), group.begin(), group.end());
  }
  return b;
}

const std::map<int, AnimDataRecord>& SampleAnimData() {
  // The map is built on the first call and shared afterwards, so the returned reference stays
  // valid.
  static const std::map<int, AnimDataRecord> entries = [] {
    AnimDataRecord wheel;
    for (int i = 0; i < 4; ++i) wheel.offsets[static_cast<std::size_t>(i)] = static_cast<int8_t>(i);
    wheel.frameCount = 4;
    wheel.interval = 2;
    std::map<int, AnimDataRecord> all{{kStaticWheel, wheel}};
    AddEffectAnimData(all);
    return all;
  }();
  return entries;
}

bool WriteSampleAnimData(const std::string& folder) {
  return WriteFile(folder, "animdata.mul", AnimDataBytes(SampleAnimData()));
}

}  // namespace sampledata
