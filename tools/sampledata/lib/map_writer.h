#pragma once
// The sample world's first map ("map0.mul") and its statics ("staidx0.mul", "statics0.mul"):
// procedural land of grass, dirt, sand and water with gentle hills, trees, standing stones and a
// water wheel.
#include <cstdint>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"
#include "tools/sampledata/lib/tiledata_writer.h"

namespace sampledata {

// Land ids and static art ids of the sample world (their art is in art_writer).
enum SampleLand : uint16_t { kLandVoid = 0, kLandGrass = 1, kLandDirt = 2, kLandSand = 3, kLandWater = 4 };
// Static art ids, from the sample tile data (so their flags and heights match).
constexpr uint16_t kStaticTree = tile::kTree;
constexpr uint16_t kStaticWall = tile::kWall;
constexpr uint16_t kStaticWheel = tile::kWaterWheel;  // animated: four frames from its id on

struct MapSpec {
  int32_t blockColumns = 16;  // the map is this many 8-cell blocks wide ...
  int32_t blocksHigh = 512;   // ... and this many high (facet 0's full height)
};

struct LandCell {
  uint16_t id;
  int8_t z;
};
LandCell SampleLandAt(int32_t x, int32_t y);

struct StaticEntry {
  uint16_t graphic;
  uint8_t x, y;  // inside the block
  int8_t z;
  uint16_t hue;
};
std::vector<StaticEntry> SampleStaticsOfBlock(int32_t blockX, int32_t blockY);

// 196 bytes: a 4-byte header, then 64 cells {u16 land id, i8 height}, cell (y & 7) * 8 + (x & 7).
std::vector<uint8_t> MapBlockBytes(int32_t blockX, int32_t blockY);
std::vector<uint8_t> EncodeMapBlock(const LandCell (&cells)[64]);
std::vector<uint8_t> EncodeStatics(const std::vector<StaticEntry>& entries);

std::vector<uint8_t> MapFileBytes(const MapSpec& spec);
IndexedFile StaticsFiles(const MapSpec& spec);

bool WriteSampleMap(const std::string& folder, const MapSpec& spec = MapSpec{});

}  // namespace sampledata
