#include "world/index_record.h"

IndexRecord DecodeIndexRecord(const uint8_t* p) {
  IndexRecord r;
  r.offset = LoadLE32s(p);
  r.length = LoadLE32s(p + 4);
  r.extra = LoadLE32s(p + 8);
  return r;
}

bool ReadIndexRecord(ByteSpan index, int64_t item, IndexRecord& out) {
  if (item < 0 || item > (INT64_MAX / 12)) return false;
  if (!RangeInside(item * 12, 12, static_cast<int64_t>(index.size()))) return false;
  out = DecodeIndexRecord(index.data() + item * 12);
  return true;
}

ItemPlace CheckItemPlace(const IndexRecord& record, int64_t dataSize) {
  if (record.offset < 0) return ItemPlace::Absent;
  if (record.length < 0) return ItemPlace::BadRecord;
  if (record.length == 0) return ItemPlace::Absent;
  if (!RangeInside(record.offset, record.length, dataSize)) return ItemPlace::BadRecord;
  return ItemPlace::Present;
}
