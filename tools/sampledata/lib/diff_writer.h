#pragma once
// The difference lists ("mapdifl0.mul", "stadifl0.mul" and the facet 1 twins) and their data
// files ("mapdif0.mul", "stadifi0.mul"/"stadif0.mul", ...): a list holds little-endian i32 block
// numbers, the position of each being its record in the data file.
#include <cstdint>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

std::vector<uint8_t> DiffListBytes(const std::vector<int32_t>& blocks);

struct FacetDiffs {
  std::vector<int32_t> mapBlocks;      // the list of patched map blocks
  std::vector<uint8_t> mapRecords;     // their 196-byte records, in list order
  std::vector<int32_t> staticsBlocks;  // the list of patched statics blocks
  IndexedFile statics{0};              // their records
};
// The sample's patches: facet 0 floods two map blocks and puts a wall into one statics block;
// facet 1 patches one map block and one statics block.
FacetDiffs SampleDiffs(int facet);
bool WriteSampleDiffs(const std::string& folder);

}  // namespace sampledata
