#include "render/data_entries.h"

#include "world/data_cache.h"

DataEntryHooks& DataEntries() { return HookTableInstance<DataEntryHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (DataEntries(), true);

DataEntry DataEntryFromBlockCache(int indexFile, int dataFile, uint32_t entry) {
  if (entry > 0x7FFFFFFFu) return {};
  int32_t length = 0, extra = 0;
  const uint8_t* p = CDHDCache::GetCacheItem(indexFile, dataFile, static_cast<int32_t>(entry), &length, &extra);
  if (!p || length <= 0) return {};
  return DataEntry{p, static_cast<size_t>(length), static_cast<uint32_t>(extra)};
}

DataEntry LookupDataEntry(int indexFile, int dataFile, uint32_t entry) {
  return DataEntries().lookup(indexFile, dataFile, entry);
}
