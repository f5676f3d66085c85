// The index record reader over an index file and its data file: the input's first two bytes give
// the index's length, the index follows, the rest is the data file. Every record is resolved
// against the data's size and the bytes of a present item are read in full.
#include <cstddef>
#include <cstdint>

#include "core/le_bytes.h"
#include "world/index_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::size_t indexLength = LoadLE16(data);
  ByteSpan rest(data + 2, size - 2);
  if (indexLength > rest.size()) indexLength = rest.size();
  ByteSpan index = rest.first(indexLength);
  ByteSpan file = rest.subspan(indexLength);
  volatile uint32_t sum = 0;
  for (int64_t item = -1; item <= static_cast<int64_t>(index.size() / 12) + 1; ++item) {
    IndexRecord r;
    if (!ReadIndexRecord(index, item, r)) continue;
    if (CheckItemPlace(r, static_cast<int64_t>(file.size())) != ItemPlace::Present) continue;
    for (int32_t i = 0; i < r.length; ++i) sum = sum + file[static_cast<std::size_t>(r.offset + i)];
  }
  return 0;
}
