/*
 * Turns region records into the bytes of the regions file, in one of three layouts chosen by the
 * version, and supplies three fixed records for the sample. WriteSampleRegions joins the two and
 * writes the result.
 */
#include "tools/sampledata/lib/regions_writer.h"

#include "core/le_bytes.h"
#include "tools/sampledata/lib/installation.h"

namespace sampledata {
namespace {
// Fills exactly width bytes: shorter text is padded with zeros, longer text is cut, and text of
// the full width gets no closing zero.
void PutText(std::vector<uint8_t>& b, const std::string& text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) b.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}
}  // namespace

std::vector<uint8_t> RegionsBytes(uint16_t version, const std::vector<RegionRecord>& records) {
  std::vector<uint8_t> b;
  if (version >= kRegionVersionFace) PutLE16(b, version);
  for (const RegionRecord& r : records) {
    PutText(b, r.name, 40);
    PutLE16(b, r.id);
    for (uint16_t v : r.numbers) PutLE16(b, v);
    PutLE32(b, 0);
    // The oldest layout ends here: 40 + 2 + 12 + 4 = 58 bytes.
    if (version < kRegionVersionFace) continue;
    PutText(b, r.text, 40);
    PutLE16(b, r.later[0]);
    PutLE16(b, r.later[1]);
    // This version adds 45 bytes, making 103. Any higher one adds 49, making 107, and there the
    // flag comes after a third number.
    if (version == kRegionVersionFace) {
      b.push_back(r.flag);
    } else {
      PutLE16(b, r.later[2]);
      b.push_back(r.flag);
      PutLE16(b, r.last);
    }
  }
  return b;
}

const std::vector<RegionRecord>& SampleRegions() {
  // Built once, on the first call, so the returned reference stays valid between calls.
  static const std::vector<RegionRecord> regions = [] {
    std::vector<RegionRecord> v;
    auto add = [&v](const char* name, uint16_t id, uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, const char* text) {
      RegionRecord r;
      r.name = name;
      r.id = id;
      r.numbers = {x0, y0, x1, y1, 0, 0};
      r.text = text;
      r.later = {1, 2, 3};
      r.flag = 1;
      r.last = 7;
      v.push_back(r);
    };
    add("Greenmeadow", 1, 0, 0, 31, 31, "A quiet meadow.");
    add("Lakeshore", 2, 30, 30, 50, 50, "Sand and reeds by the water.");
    add("Old Road", 3, 0, 32, 127, 32, "The road east.");
    return v;
  }();
  return regions;
}

bool WriteSampleRegions(const std::string& folder) {
  // 0xFACF selects the longest layout: 2 + 3 * 107 = 323 bytes.
  return WriteFile(folder, "regions.mul", RegionsBytes(0xFACF, SampleRegions()));
}

}  // namespace sampledata
