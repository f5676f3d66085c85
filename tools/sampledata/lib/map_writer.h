#pragma once
// The sample world's first map ("map0.mul") and its statics ("staidx0.mul", "statics0.mul") at the
// full geometry of facet 0 (768 x 512 blocks): a small island around (1000, 1000) in a ring of sea,
// the rest of the map unwritten. The files are sparse: every block that is not written is a hole
// (land 0 at height 0, no statics).
//
// The island: grass with a hill in the south-east (sloped land), a river running north to south
// west of the centre with a wooden bridge, a walled house east of the centre whose west wall has a
// doorway and whose stair climbs east along the north wall to a loft, trees, and sand at the coast.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/sampledata/lib/tiledata_writer.h"

namespace sampledata {

// Land ids of the sample world (their art is in art_writer, their tile data in tiledata_writer).
enum SampleLand : uint16_t { kLandVoid = 0, kLandGrass = 1, kLandSand = 3, kLandWater = 4, kLandDirt = 5 };
// Static art ids, from the sample tile data (so their flags and heights match).
constexpr uint16_t kStaticTree = tile::kTree;
constexpr uint16_t kStaticWall = tile::kWall;
constexpr uint16_t kStaticStair = tile::kStair;
constexpr uint16_t kStaticFloor = tile::kWoodFloor;
constexpr uint16_t kStaticWheel = tile::kWaterWheel;  // animated: four frames from its id on

struct MapSpec {
  int32_t blocksWide = 768;  // facet 0's full geometry
  int32_t blocksHigh = 512;
  int32_t Blocks() const { return blocksWide * blocksHigh; }
};

// Where the island lies: the written square of blocks, and the cell the player starts on.
constexpr int32_t kIslandCentreX = 1000;
constexpr int32_t kIslandCentreY = 1000;
constexpr int32_t kIslandFirstBlock = 120;  // blocks 120 to 130 each way: cells 960 to 1047
constexpr int32_t kIslandBlocks = 11;

// Landmarks the tests walk to.
namespace island {
constexpr int32_t kRiverX = 990;          // the river is two cells wide: x 990 and 991
constexpr int32_t kBridgeY = 1000;        // the bridge crosses at y 999 to 1001
constexpr int32_t kHouseWest = 1004;      // outer walls x 1004..1010, y 996..1002
constexpr int32_t kHouseNorth = 996;
constexpr int32_t kHouseSize = 7;
constexpr int32_t kDoorY = 999;           // the doorway in the west wall
constexpr int32_t kStairY = 997;          // the stair: x 1005..1008 at heights 0, 5, 10, 15
constexpr int32_t kStairFirstX = 1005;
constexpr int32_t kLoftX = 1009;          // the loft at height 20: x 1009, y 997..998
constexpr int32_t kHillX = 1016;          // the hill's top, 16 high
constexpr int32_t kHillY = 1014;
}  // namespace island

struct LandCell {
  uint16_t id;
  int8_t z;
};
// Any cell of the map: the island inside its square, land 0 at height 0 outside.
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

// The written blocks by block number: their map bytes, and their statics records.
std::map<int32_t, std::vector<uint8_t>> SampleMapBlocks(const MapSpec& spec);
std::map<int32_t, std::vector<uint8_t>> SampleStaticsRecords(const MapSpec& spec);

// A sparse file of fixed-size records: each given record at number x size, the file `count` x size
// bytes long, everything else a hole.
bool WriteSparseRecords(const std::string& folder, const std::string& name, int64_t count, int64_t size,
                        const std::map<int32_t, std::vector<uint8_t>>& records);
// An index and its data file for the given items: the index sparse (a hole reads as an absent
// record), the data dense.
bool WriteSparseIndexed(const std::string& folder, const std::string& indexName, const std::string& dataName,
                        int64_t entries, const std::map<int32_t, std::vector<uint8_t>>& items);

bool WriteSampleMap(const std::string& folder, const MapSpec& spec = MapSpec{});

}  // namespace sampledata
