// "tiledata.mul" images and single edit-mode groups of any length and content.
#include <cstddef>
#include <cstdint>
#include <span>

#include "world/tile_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  static TileDataTables tables;  // reused: each parse refills it
  TileDataReadResult r = ParseTileData(bytes, tables);
  if (r.landRecords > kTileCount || r.itemRecords > kTileCount) __builtin_trap();
  for (const ItemTileData& e : tables.item)
    if (e.name[20] != '\0') __builtin_trap();
  uint32_t header = 0;
  ItemTileData items[32];
  LandTileData land[32];
  if (ParseItemGroup(bytes, &header, items)) {
    std::vector<uint8_t> again = EncodeItemGroup(header, items);
    if (again.size() != kItemGroupSize) __builtin_trap();
  }
  ParseLandGroup(bytes, &header, land);
  return 0;
}
