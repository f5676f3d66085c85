#include "world/index_record.h"

bool ReadIndexRecord(ByteSpan index, int64_t item, IndexRecord& out) {
  if (item < 0 || item > (INT64_MAX / 12)) return false;
  if (!RangeInside(item * 12, 12, static_cast<int64_t>(index.size()))) return false;
  out = DecodeIndexRecord(index.data() + item * 12);
  return true;
}
