#include "render/data_entries.h"

#include "world/data_cache.h"

namespace {
DataEntryLookup& Lookup() {
  static DataEntryLookup l;
  return l;
}

// The block cache: entries in place or cached from the CD path, patches applied.
DataEntry FromBlockCache(int indexFile, int dataFile, uint32_t entry) {
  if (entry > 0x7FFFFFFFu) return {};
  int32_t length = 0, extra = 0;
  const uint8_t* p = CDHDCache::GetCacheItem(indexFile, dataFile, static_cast<int32_t>(entry), &length, &extra);
  if (!p || length <= 0) return {};
  return DataEntry{p, static_cast<size_t>(length), static_cast<uint32_t>(extra)};
}
}  // namespace

void SetDataEntryLookup(DataEntryLookup lookup) { Lookup() = std::move(lookup); }

DataEntry LookupDataEntry(int indexFile, int dataFile, uint32_t entry) {
  if (!Lookup()) return FromBlockCache(indexFile, dataFile, entry);
  return Lookup()(indexFile, dataFile, entry);
}
