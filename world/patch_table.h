#pragma once
// The patch entries of "verdata.mul" for the indexed data files (rows 0 to 22): per row 1,024
// chains by (id AND 0x3FF). A later entry for the same (row, id) is found first.
#include <cstdint>
#include <vector>

#include "world/data_file_table.h"

struct PatchEntry {
  int32_t id;
  int32_t offset;  // from the start of the patch file
  int32_t length;  // 0: the item is deleted
  int32_t extra;
};

class PatchTable {
 public:
  static constexpr int kChains = 1024;

  PatchTable();
  void Clear();
  // Rows outside 0 to 22 are ignored.
  void Add(int32_t row, const PatchEntry& entry);
  const PatchEntry* Find(int row, int32_t id) const {
    if (rowCount_[row] == 0) return nullptr;
    const std::vector<PatchEntry>& chain = chains_[static_cast<std::size_t>(row) * kChains + (id & (kChains - 1))];
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      if (it->id == id) return &*it;
    return nullptr;
  }
  int32_t Count() const;

 private:
  std::vector<std::vector<PatchEntry>> chains_;
  int32_t rowCount_[kDataFileCount] = {};
};
