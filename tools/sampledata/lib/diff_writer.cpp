/*
 * Makes the map and statics patches of facets 0 and 1 in memory, then writes each facet's four
 * patch files. A block list and its records are built in the same order, since position alone
 * joins them.
 */
#include "tools/sampledata/lib/diff_writer.h"

#include "core/le_bytes.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/map_writer.h"

namespace sampledata {

std::vector<uint8_t> DiffListBytes(const std::vector<int32_t>& blocks) {
  std::vector<uint8_t> b;
  for (int32_t n : blocks) PutLE32(b, static_cast<uint32_t>(n));
  return b;
}

FacetDiffs SampleDiffs(int facet) {
  FacetDiffs d;
  LandCell water[64];
  for (LandCell& c : water) c = {kLandWater, -5};
  std::vector<uint8_t> flooded = EncodeMapBlock(water);
  d.mapBlocks = facet == 0 ? std::vector<int32_t>{5, 9} : std::vector<int32_t>{3};
  // Every listed block gets the same flooded record, so facet 0, with blocks 5 and 9, has two
  // copies.
  for (std::size_t i = 0; i < d.mapBlocks.size(); ++i) d.mapRecords.insert(d.mapRecords.end(), flooded.begin(), flooded.end());
  d.staticsBlocks = facet == 0 ? std::vector<int32_t>{6} : std::vector<int32_t>{4};
  d.statics = IndexedFile(static_cast<int32_t>(d.staticsBlocks.size()));
  // The records are stored under the list position, not the block number: facet 0's block 6 is
  // record 0.
  for (std::size_t i = 0; i < d.staticsBlocks.size(); ++i)
    d.statics.Set(static_cast<int32_t>(i), EncodeStatics({{kStaticWall, 1, 1, 0, 0}, {kStaticWall, 2, 1, 0, 0}}));
  return d;
}

bool WriteSampleDiffs(const std::string& folder) {
  bool ok = true;
  for (int facet = 0; facet < 2; ++facet) {
    FacetDiffs d = SampleDiffs(facet);
    std::string n = std::to_string(facet);
    // Writing before "&& ok" lets the other files be attempted after a failure.
    ok = WriteFile(folder, "mapdifl" + n + ".mul", DiffListBytes(d.mapBlocks)) && ok;
    ok = WriteFile(folder, "mapdif" + n + ".mul", d.mapRecords) && ok;
    ok = WriteFile(folder, "stadifl" + n + ".mul", DiffListBytes(d.staticsBlocks)) && ok;
    ok = d.statics.Write(folder, "stadifi" + n + ".mul", "stadif" + n + ".mul") && ok;
  }
  return ok;
}

}  // namespace sampledata
