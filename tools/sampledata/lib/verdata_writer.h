#pragma once
// "verdata.mul": a count, 20-byte entries {file, id, offset, length, extra}, then the entries' bytes.
#include <array>
#include <vector>

#include "world/verdata_reader.h"

namespace sampledata {

class VerdataBuilder {
 public:
  // A replacement item of a data file row (0 to 22) or a group (31 animation data, 32 hues, 33 fonts).
  void Add(int32_t file, int32_t id, const std::vector<uint8_t>& bytes, int32_t extra = 0);
  // An entry of length 0: the item is deleted.
  void AddDeletion(int32_t file, int32_t id, int32_t extra = 0);
  // An entry written as given, pointing wherever it says (fixtures of damaged files).
  void AddRaw(const VerdataEntry& entry);
  void AddAnimGroup(int32_t group, const std::array<AnimDataRecord, 8>& records);
  void AddHueGroup(int32_t group, const std::array<VerdataHue, 8>& hues);

  // The file; the offsets of Add entries are fixed up to follow the table.
  std::vector<uint8_t> Build() const;

 private:
  struct Pending {
    VerdataEntry entry;
    std::vector<uint8_t> bytes;
    bool raw;
  };
  std::vector<Pending> entries_;
};

// The sample patch file: a replaced land tile, a renamed skill and a slower water wheel.
VerdataBuilder SampleVerdata();
bool WriteSampleVerdata(const std::string& folder);

}  // namespace sampledata
