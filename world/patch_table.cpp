/*
 * Files patch entries in one flat array of chains.
 */
#include "world/patch_table.h"

PatchTable::PatchTable() : chains_(static_cast<std::size_t>(kDataFileCount) * kChains) {}

void PatchTable::Clear() {
  for (auto& c : chains_) c.clear();
  for (int32_t& n : rowCount_) n = 0;
}

void PatchTable::Add(int32_t row, const PatchEntry& entry) {
  if (!IsDataFileRow(row)) return;
  // Row 2 with id 1025 goes to chain 2 * 1024 + 1 = 2049. Find reads backwards, so entries must be
  // appended.
  chains_[static_cast<std::size_t>(row) * kChains + (entry.id & (kChains - 1))].push_back(entry);
  ++rowCount_[row];
}

int32_t PatchTable::Count() const {
  int32_t n = 0;
  for (int32_t c : rowCount_) n += c;
  return n;
}
