/*
 * Generates the sample map and its statics from coordinate rules and writes them as sparse files.
 * SampleLandAt settles the land of a cell, while IslandStatics holds one shared list of placed
 * objects that SampleStaticsOfBlock filters for each block. SampleMapBlocks and
 * SampleStaticsRecords encode the island's blocks under the key blockX * blocksHigh + blockY.
 * WriteSparseRecords turns that key into a file position, so the key formula decides where a block
 * lands. The statics pass through WriteSparseIndexed first, which packs their bytes densely and
 * builds the index of offsets.
 */
#include "tools/sampledata/lib/map_writer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/le_bytes.h"
#include "tools/sampledata/lib/installation.h"

namespace sampledata {
namespace {

using namespace island;

constexpr int32_t kSquareFirst = kIslandFirstBlock * 8;
constexpr int32_t kSquareEnd = (kIslandFirstBlock + kIslandBlocks) * 8;

bool InIslandSquare(int32_t x, int32_t y) {
  return x >= kSquareFirst && x < kSquareEnd && y >= kSquareFirst && y < kSquareEnd;
}

// A tilted oval of radius 26 around the centre.
int32_t CoastMeasure(int32_t x, int32_t y) {
  const int32_t dx = x - kIslandCentreX, dy = y - kIslandCentreY;
  // The cross term tilts the oval. At (+18, +18) from the centre the measure is 324 + 324 + 81 =
  // 729, past 676 and so in the sea; at (+18, -18) it is 567, still land.
  return dx * dx + dy * dy + dx * dy / 4;
}
bool OnIsland(int32_t x, int32_t y) { return CoastMeasure(x, y) < 26 * 26; }
// Also true for cells out at sea, so it means beach only after OnIsland has passed: measures 529
// to 675.
bool OnBeach(int32_t x, int32_t y) { return CoastMeasure(x, y) >= 23 * 23; }
bool InRiver(int32_t x) { return x == kRiverX || x == kRiverX + 1; }
bool InHouse(int32_t x, int32_t y) {
  return x >= kHouseWest && x < kHouseWest + kHouseSize && y >= kHouseNorth && y < kHouseNorth + kHouseSize;
}
bool OnPath(int32_t x, int32_t y) { return (y == kDoorY || y == kBridgeY) && x >= kRiverX + 2 && x < kHouseWest; }

// 16 at the top, 2 lower for every ring around it.
int8_t HillHeight(int32_t x, int32_t y) {
  // The larger of the two distances makes the rings square. Ring 3 is 10 high, and from ring 8
  // outwards the clamp gives flat ground at 0.
  const int32_t ring = std::max(std::abs(x - kHillX), std::abs(y - kHillY));
  return static_cast<int8_t>(std::max(0, 16 - 2 * ring));
}

void Add(std::vector<std::pair<std::pair<int32_t, int32_t>, StaticEntry>>& out, uint16_t art, int32_t x, int32_t y,
         int32_t z) {
  // The entry keeps just the low three bits of each coordinate, so the full cell is stored beside
  // it to find the block later.
  out.push_back({{x, y}, StaticEntry{art, static_cast<uint8_t>(x & 7), static_cast<uint8_t>(y & 7),
                                     static_cast<int8_t>(z), 0}});
}

// Every static of the island with its cell.
const std::vector<std::pair<std::pair<int32_t, int32_t>, StaticEntry>>& IslandStatics() {
  // Built once, on the first call; later calls share the same list.
  static const auto statics = [] {
    std::vector<std::pair<std::pair<int32_t, int32_t>, StaticEntry>> s;
    // The house: walls 20 high with a doorway in the west wall.
    for (int32_t y = kHouseNorth; y < kHouseNorth + kHouseSize; ++y)
      for (int32_t x = kHouseWest; x < kHouseWest + kHouseSize; ++x) {
        const bool edge = x == kHouseWest || y == kHouseNorth || x == kHouseWest + kHouseSize - 1 ||
                          y == kHouseNorth + kHouseSize - 1;
        // A corner satisfies two edge tests but is visited once: 24 edge cells less the doorway
        // give 23 walls.
        if (edge && !(x == kHouseWest && y == kDoorY)) Add(s, kStaticWall, x, y, 0);
      }
    // The stair along the north wall, climbing east, and the loft at its top.
    for (int32_t i = 0; i < 4; ++i) Add(s, kStaticStair, kStairFirstX + i, kStairY, 5 * i);
    Add(s, kStaticFloor, kLoftX, kStairY, 20);
    Add(s, kStaticFloor, kLoftX, kStairY + 1, 20);
    // The bridge over the river.
    for (int32_t y = kBridgeY - 1; y <= kBridgeY + 1; ++y)
      for (int32_t x = kRiverX; x <= kRiverX + 1; ++x) Add(s, kStaticFloor, x, y, 0);
    // A water wheel turning in the river, south of the bridge.
    Add(s, kStaticWheel, kRiverX + 1, kBridgeY + 8, -2);
    // Trees, most of them west of the river.
    const int32_t trees[][2] = {{978, 986}, {982, 992}, {985, 981}, {976, 997}, {980, 1006}, {984, 1012},
                                {986, 1003}, {979, 1016}, {995, 988}, {997, 1012}, {1001, 984}, {999, 1018},
                                {1012, 990}, {1020, 1000}, {1006, 1010}, {987, 975}};
    for (const auto& t : trees) Add(s, kStaticTree, t[0], t[1], SampleLandAt(t[0], t[1]).z);
    return s;
  }();
  return statics;
}

}  // namespace

LandCell SampleLandAt(int32_t x, int32_t y) {
  if (!InIslandSquare(x, y)) return {kLandVoid, 0};
  // The first rule that matches wins. InRiver looks at x alone, so this test must come before it
  // or the river would run on through the sea: (990, 1030) measures 100 + 900 - 75 = 925 and is
  // sea at -5, not river at -2.
  if (!OnIsland(x, y)) return {kLandWater, -5};
  if (InRiver(x)) return {kLandWater, -2};  // shallow: the banks stay within a step of the bridge
  const int8_t z = HillHeight(x, y);
  // Sand keeps the hill's height: (1018, 1016) measures 652 and lies in ring 2, so it is sand at
  // 12.
  if (OnBeach(x, y)) return {kLandSand, z};
  if (InHouse(x, y) || OnPath(x, y)) return {kLandDirt, z};
  return {kLandGrass, z};
}

std::vector<StaticEntry> SampleStaticsOfBlock(int32_t blockX, int32_t blockY) {
  std::vector<StaticEntry> out;
  // Scans the whole list and keeps its order. The wall corner (1004, 996) belongs to block (125,
  // 124), at cell (4, 4) inside it.
  for (const auto& [cell, entry] : IslandStatics())
    if (cell.first >> 3 == blockX && cell.second >> 3 == blockY) out.push_back(entry);
  return out;
}

std::vector<uint8_t> EncodeMapBlock(const LandCell (&cells)[64]) {
  std::vector<uint8_t> b;
  b.reserve(196);
  PutLE32(b, 0);
  for (const LandCell& c : cells) {
    PutLE16(b, c.id);
    b.push_back(static_cast<uint8_t>(c.z));
  }
  return b;
}

std::vector<uint8_t> MapBlockBytes(int32_t blockX, int32_t blockY) {
  LandCell cells[64];
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) cells[y * 8 + x] = SampleLandAt(blockX * 8 + x, blockY * 8 + y);
  return EncodeMapBlock(cells);
}

// Seven bytes an entry and no count: a reader has to divide the length in the index by 7.
std::vector<uint8_t> EncodeStatics(const std::vector<StaticEntry>& entries) {
  std::vector<uint8_t> b;
  for (const StaticEntry& e : entries) {
    PutLE16(b, e.graphic);
    b.push_back(e.x);
    b.push_back(e.y);
    b.push_back(static_cast<uint8_t>(e.z));
    PutLE16(b, e.hue);
  }
  return b;
}

// Blocks run down a column before moving east. With the default spec the first key is 120 * 512 +
// 120 = 61560, so its bytes start at 61560 * 196.
std::map<int32_t, std::vector<uint8_t>> SampleMapBlocks(const MapSpec& spec) {
  std::map<int32_t, std::vector<uint8_t>> blocks;
  for (int32_t bx = kIslandFirstBlock; bx < kIslandFirstBlock + kIslandBlocks; ++bx)
    for (int32_t by = kIslandFirstBlock; by < kIslandFirstBlock + kIslandBlocks; ++by)
      blocks[bx * spec.blocksHigh + by] = MapBlockBytes(bx, by);
  return blocks;
}

std::map<int32_t, std::vector<uint8_t>> SampleStaticsRecords(const MapSpec& spec) {
  std::map<int32_t, std::vector<uint8_t>> records;
  for (int32_t bx = kIslandFirstBlock; bx < kIslandFirstBlock + kIslandBlocks; ++bx)
    for (int32_t by = kIslandFirstBlock; by < kIslandFirstBlock + kIslandBlocks; ++by) {
      std::vector<StaticEntry> entries = SampleStaticsOfBlock(bx, by);
      // A block without statics gets no record, which leaves its index entry a hole.
      if (!entries.empty()) records[bx * spec.blocksHigh + by] = EncodeStatics(entries);
    }
  return records;
}

bool WriteSparseRecords(const std::string& folder, const std::string& name, int64_t count, int64_t size,
                        const std::map<int32_t, std::vector<uint8_t>>& records) {
  std::filesystem::path path = std::filesystem::path(folder) / name;
  std::error_code ec;
  // An error here is not reported by itself; if the folder is missing, opening the file fails
  // below.
  std::filesystem::create_directories(path.parent_path(), ec);
  {
    // Truncating drops records of an earlier run. The enclosing braces close the stream, so its
    // buffer is written out before the file is resized.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const auto& [number, bytes] : records) {
      // Numbers outside the file are skipped without an error.
      if (number < 0 || number >= count) continue;
      out.seekp(static_cast<std::streamoff>(number * size));
      // A record longer than `size` is cut so it can't spill into the next; a shorter one leaves
      // the rest of its slot unwritten.
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(std::min<int64_t>(size, static_cast<int64_t>(bytes.size()))));
    }
    if (!out) return false;
  }
  // Stretches the file to its full length past the last record, and creates it at that length even
  // when there are no records.
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(count * size), ec);
  return !ec;
}

bool WriteSparseIndexed(const std::string& folder, const std::string& indexName, const std::string& dataName,
                        int64_t entries, const std::map<int32_t, std::vector<uint8_t>>& items) {
  std::map<int32_t, std::vector<uint8_t>> index;
  std::vector<uint8_t> data;
  for (const auto& [id, bytes] : items) {
    std::vector<uint8_t> record;
    // The offset must be taken before the bytes are appended. If the first item has 14 bytes, its
    // entry is offset 0, length 14, and the second item starts at 14.
    PutLE32(record, static_cast<uint32_t>(data.size()));
    PutLE32(record, static_cast<uint32_t>(bytes.size()));
    PutLE32(record, 0);
    index[id] = record;
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  if (data.empty()) data.assign(4, 0);  // an empty file cannot be mapped
  return WriteSparseRecords(folder, indexName, entries, 12, index) && WriteFile(folder, dataName, data);
}

bool WriteSampleMap(const std::string& folder, const MapSpec& spec) {
  return WriteSparseRecords(folder, "map0.mul", spec.Blocks(), 196, SampleMapBlocks(spec)) &&
         WriteSparseIndexed(folder, "staidx0.mul", "statics0.mul", spec.Blocks(), SampleStaticsRecords(spec));
}

}  // namespace sampledata
