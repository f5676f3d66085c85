#pragma once
// Where the renderer gets the entries of the indexed data files (art, gump art): a lookup by
// index file, data file and entry number that answers borrowed bytes and the index record's extra
// word. The bytes stay valid only until the next lookup, so callers finish with them first.
#include <cstddef>
#include <cstdint>
#include <functional>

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

using DataEntryLookup = std::function<DataEntry(int indexFile, int dataFile, uint32_t entry)>;

// Installs another lookup (fixtures in tests); without one the block cache answers.
void SetDataEntryLookup(DataEntryLookup lookup);
DataEntry LookupDataEntry(int indexFile, int dataFile, uint32_t entry);
