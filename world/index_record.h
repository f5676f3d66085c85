#pragma once
// The 12-byte records of the index files, and where an item's bytes lie in its data file.
#include <cstdint>

#include "core/le_bytes.h"

struct IndexRecord {
  int32_t offset = -1;  // into the data file; negative: the item is absent
  int32_t length = 0;
  int32_t extra = 0;  // meaning belongs to the file
};

// Record `item` of an index file's bytes; false when the record does not lie wholly inside.
bool ReadIndexRecord(ByteSpan index, int64_t item, IndexRecord& out);
IndexRecord DecodeIndexRecord(const uint8_t* p);  // p holds 12 bytes

enum class ItemPlace {
  Present,    // [offset, offset + length) lies inside the data file and length > 0
  Absent,     // negative offset or length 0: the file holds no such item
  BadRecord,  // negative length, or bytes outside the data file: treated as absent and reported
};

// Checks a record against the size of its data file.
ItemPlace CheckItemPlace(const IndexRecord& record, int64_t dataSize);
