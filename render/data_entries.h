#pragma once
// Where the renderer gets the entries of the indexed data files (art, gump art): a lookup by
// index file, data file and entry number that answers borrowed bytes and the index record's extra
// word. The bytes stay valid only until the next lookup, so callers finish with them first.
#include <cstddef>
#include <cstdint>

#include "core/hook.h"

struct DataEntry {
  const uint8_t* data = nullptr;
  size_t size = 0;
  uint32_t extra = 0;
  bool Present() const { return data != nullptr && size > 0; }
};

// The data-file numbers of the data file table.
constexpr int kArtIndexFile = 3;
constexpr int kArtDataFile = 4;
constexpr int kGumpIndexFile = 11;
constexpr int kGumpDataFile = 12;

// The program's wiring installs the block cache (DataEntryFromBlockCache); test fixtures install
// data files of their own.
struct DataEntryHooks : HookTable {
  DataEntryHooks() : HookTable("DataEntries") {}
  Hook<DataEntry(int indexFile, int dataFile, uint32_t entry)> lookup{this, "lookup"};
};
DataEntryHooks& DataEntries();

DataEntry LookupDataEntry(int indexFile, int dataFile, uint32_t entry);
// The block cache: entries in place or cached from the CD path, patches applied.
DataEntry DataEntryFromBlockCache(int indexFile, int dataFile, uint32_t entry);
