// The map files' records: any bytes read as statics entries, multi components (in both byte
// orders, as the data file and the edit packet hold them) and, when long enough, a map block;
// only whole records are read and nothing outside the bytes is touched.
#include <cstddef>
#include <cstdint>

#include "world/map_records.h"
#include "world/multi_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteSpan bytes(data, size);
  const auto statics = ParseStaticRecords(bytes);
  if (statics.size() != size / kStaticRecordSize) __builtin_trap();
  const auto multi = ParseMultiRecords(bytes);
  if (multi.size() != size / kMultiRecordSize) __builtin_trap();
  const auto swapped = MultiManager::SwapMultiRecords(data, size);
  if (swapped.size() != multi.size() * kMultiRecordSize) __builtin_trap();
  // Swapping network order to file order and reading back gives the network-order fields.
  const auto back = ParseMultiRecords(swapped);
  for (std::size_t i = 0; i < back.size(); ++i) {
    const MultiComponentRecord wire = ReadMultiRecord(data + i * kMultiRecordSize, true);
    if (back[i].graphic != wire.graphic || back[i].dx != wire.dx || back[i].flags != wire.flags) __builtin_trap();
  }
  if (size >= kMapBlockBytes) {
    int sum = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) sum += MapBlockCell(data, x, y).z;
    if (sum < -128 * 64 || sum > 127 * 64) __builtin_trap();
  }
  return 0;
}
