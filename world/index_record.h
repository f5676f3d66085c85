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
// p holds 12 bytes.
inline IndexRecord DecodeIndexRecord(const uint8_t* p) { return {LoadLE32s(p), LoadLE32s(p + 4), LoadLE32s(p + 8)}; }

enum class ItemPlace {
  Present,    // [offset, offset + length) lies inside the data file and length > 0
  Absent,     // negative offset or length 0: the file holds no such item
  BadRecord,  // negative length, or bytes outside the data file: treated as absent and reported
};

// Checks a record against the size of its data file.
inline ItemPlace CheckItemPlace(const IndexRecord& record, int64_t dataSize) {
  if (record.offset < 0) return ItemPlace::Absent;
  if (record.length < 0) return ItemPlace::BadRecord;
  if (record.length == 0) return ItemPlace::Absent;
  if (!RangeInside(record.offset, record.length, dataSize)) return ItemPlace::BadRecord;
  return ItemPlace::Present;
}
