#pragma once
// The records of "regions.mul". The file starts with a 16-bit version word: below 0xFACE there is
// no version word and the records are 58 bytes from the start of the file; 0xFACE gives 103-byte
// records, a higher word 107-byte records.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/le_bytes.h"

constexpr uint16_t kRegionVersionFace = 0xFACE;
constexpr int kRegionSlots = 8192;

struct RegionRecord {
  std::string name;  // at most 40 characters
  uint16_t id = 0;
  std::array<uint16_t, 6> numbers{};
  std::string text;  // at most 40 characters
  std::array<uint16_t, 3> later{};
  uint8_t flag = 0;
  uint16_t last = 0;
};

struct RegionFile {
  uint16_t version = 0;  // the first word as read (0 for a file shorter than 2 bytes)
  std::vector<RegionRecord> records;  // in file order, ids inside 0 to 8,191 only
  int skippedIds = 0;                 // records whose id lies outside the table
  bool truncated = false;             // the file ended inside a record
};

// Reads up to 8,192 records of the file's layout; the first field that cannot be read ends it.
RegionFile ParseRegions(ByteSpan bytes);
