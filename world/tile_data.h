#pragma once
// Tile data: the land and item tile tables read from "tiledata.mul" (16384 entries each).
//
// Every lookup goes through LandTile(id) / ItemTile(id): an id outside the tables reads no table
// and answers an all-zero entry, so a server's graphic + offset can never index past them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

constexpr int kTileCount = 16384;
constexpr std::size_t kTileGroupHeader = 4;
constexpr std::size_t kLandRecordSize = 26;
constexpr std::size_t kLandGroupSize = kTileGroupHeader + 32 * kLandRecordSize;  // 836
constexpr std::size_t kLandPartSize = 512 * kLandGroupSize;                       // 428,032
constexpr std::size_t kItemRecordSize = 37;
constexpr std::size_t kItemGroupSize = kTileGroupHeader + 32 * kItemRecordSize;  // 1,188
constexpr std::size_t kTileDataFileSize = kLandPartSize + 512 * kItemGroupSize;

// Item tile flags with a fixed meaning across the program.
namespace TileFlag {
constexpr uint32_t SortLower = 0x1;
constexpr uint32_t Impassable = 0x40;
constexpr uint32_t Surface = 0x200;
constexpr uint32_t Stair = 0x400;
constexpr uint32_t Stackable = 0x800;
constexpr uint32_t ArticleA = 0x4000;
constexpr uint32_t ArticleAn = 0x8000;
constexpr uint32_t Foliage = 0x20000;
constexpr uint32_t PartialHue = 0x40000;
constexpr uint32_t CourseMap = 0x100000;
constexpr uint32_t Container = 0x200000;
constexpr uint32_t LightSource = 0x800000;
constexpr uint32_t Animated = 0x1000000;
}  // namespace TileFlag

struct LandTileData {
  uint32_t flags = 0;
  uint16_t texture = 0;
  char name[21] = {};  // 20 characters and room for the terminating zero
};

struct ItemTileData {
  uint32_t flags = 0;
  uint8_t weight = 0;
  uint8_t quality = 0;
  uint32_t value = 0;
  uint16_t extra1 = 0;
  uint16_t hue = 0;
  uint16_t extra = 0;
  uint8_t height = 0;
  char name[21] = {};
};

struct TileDataTables {
  std::vector<LandTileData> land;
  std::vector<ItemTileData> item;
};

// Parses a "tiledata.mul" image into tables of kTileCount entries each. Records the image does
// not hold whole stay zero; answers how many land and item records were read.
struct TileDataReadResult {
  std::size_t landRecords = 0;
  std::size_t itemRecords = 0;
  bool complete() const { return landRecords == kTileCount && itemRecords == kTileCount; }
};
TileDataReadResult ParseTileData(std::span<const uint8_t> bytes, TileDataTables& out);

// One group of the file (header and 32 records) in its file form, and back.
bool ParseItemGroup(std::span<const uint8_t> bytes, uint32_t* header, ItemTileData out[32]);
bool ParseLandGroup(std::span<const uint8_t> bytes, uint32_t* header, LandTileData out[32]);
std::vector<uint8_t> EncodeItemGroup(uint32_t header, const ItemTileData records[32]);
std::vector<uint8_t> EncodeLandGroup(uint32_t header, const LandTileData records[32]);

// The program's tables (empty until CObjectManager::startup allocates them).
TileDataTables& TileTables();
// The checked accessors: any id outside 0..16383, or before the tables exist, answers a zero entry.
const LandTileData& LandTile(int32_t id);
const ItemTileData& ItemTile(int32_t id);
inline uint32_t ItemTileFlags(int32_t id) { return ItemTile(id).flags; }
// Writable entry, or null for an id outside the tables.
ItemTileData* MutableItemTile(int32_t id);
LandTileData* MutableLandTile(int32_t id);
