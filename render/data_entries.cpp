#include "render/data_entries.h"

namespace {
DataEntryLookup& Lookup() {
  static DataEntryLookup l;
  return l;
}
}  // namespace

void SetDataEntryLookup(DataEntryLookup lookup) { Lookup() = std::move(lookup); }

DataEntry LookupDataEntry(int indexFile, int dataFile, uint32_t entry) {
  if (!Lookup()) return {};
  return Lookup()(indexFile, dataFile, entry);
}
