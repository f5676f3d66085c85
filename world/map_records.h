#pragma once
// The records of the map files as pure readers over their bytes: a cell of a 196-byte map block,
// the 7-byte static entries of a statics record and the 12-byte component records of a multi.
// Only whole records are read; a trailing piece is ignored.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/le_bytes.h"

constexpr std::size_t kMapBlockBytes = 196;
constexpr std::size_t kMapBlockHeader = 4;
constexpr std::size_t kStaticRecordSize = 7;
constexpr std::size_t kMultiRecordSize = 12;

struct MapCell {
  uint16_t land = 0;
  int8_t z = 0;
};

struct StaticRecord {
  uint16_t graphic = 0;
  uint8_t x = 0;  // inside the block
  uint8_t y = 0;
  int8_t z = 0;
  uint16_t hue = 0;
};

struct MultiComponentRecord {
  uint16_t graphic = 0;
  int16_t dx = 0;
  int16_t dy = 0;
  int16_t dz = 0;
  uint32_t flags = 0;
};

// The block number of cell (x, y) for a map that is blocksHigh blocks high.
inline int32_t MapBlockNumber(int32_t x, int32_t y, int32_t blocksHigh) { return (x >> 3) * blocksHigh + (y >> 3); }

// Cell (x & 7, y & 7) of a 196-byte map block.
inline MapCell MapBlockCell(const uint8_t* block, int32_t x, int32_t y) {
  const uint8_t* p = block + kMapBlockHeader + static_cast<std::size_t>(((y & 7) << 3) | (x & 7)) * 3;
  return MapCell{LoadLE16(p), static_cast<int8_t>(p[2])};
}

std::vector<StaticRecord> ParseStaticRecords(ByteSpan bytes);
std::vector<MultiComponentRecord> ParseMultiRecords(ByteSpan bytes);
// One multi record from 12 bytes in either byte order (the data file is little-endian; the edit
// packet carries network order).
MultiComponentRecord ReadMultiRecord(const uint8_t* p, bool bigEndian);
