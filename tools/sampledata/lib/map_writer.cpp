#include "tools/sampledata/lib/map_writer.h"

#include "core/le_bytes.h"
#include "tools/sampledata/lib/installation.h"

namespace sampledata {
namespace {

// A small integer hash: the same cell always gives the same answer.
uint32_t Hash(int32_t x, int32_t y) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

}  // namespace

LandCell SampleLandAt(int32_t x, int32_t y) {
  // A lake in a meadow, a sandy shore around it and dirt paths every 32 cells.
  int32_t dx = (x % 64) - 40, dy = (y % 64) - 40;
  int32_t d2 = dx * dx + dy * dy;
  if (d2 < 64) return {kLandWater, -5};
  if (d2 < 100) return {kLandSand, 0};
  int8_t z = static_cast<int8_t>(((x / 4 + y / 4) % 4) * 2 + static_cast<int32_t>(Hash(x / 4, y / 4) % 3));
  if (x % 32 == 0 || y % 32 == 0) return {kLandDirt, z};
  return {kLandGrass, z};
}

std::vector<StaticEntry> SampleStaticsOfBlock(int32_t blockX, int32_t blockY) {
  std::vector<StaticEntry> out;
  uint32_t h = Hash(blockX, blockY);
  int count = static_cast<int>(h % 4);
  for (int i = 0; i < count; ++i) {
    uint32_t r = Hash(blockX * 8 + i, blockY * 8 - i);
    uint8_t x = static_cast<uint8_t>(r % 8), y = static_cast<uint8_t>((r >> 3) % 8);
    LandCell land = SampleLandAt(blockX * 8 + x, blockY * 8 + y);
    if (land.id == kLandWater) continue;
    uint16_t art = (r >> 6) % 5 == 0 ? kStaticWall : kStaticTree;
    out.push_back({art, x, y, land.z, 0});
  }
  if (blockX == 2 && blockY == 2) out.push_back({kStaticWheel, 4, 4, SampleLandAt(20, 20).z, 0});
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

std::vector<uint8_t> MapFileBytes(const MapSpec& spec) {
  std::vector<uint8_t> file;
  file.reserve(static_cast<std::size_t>(spec.blockColumns) * spec.blocksHigh * 196);
  for (int32_t bx = 0; bx < spec.blockColumns; ++bx)
    for (int32_t by = 0; by < spec.blocksHigh; ++by) {
      std::vector<uint8_t> block = MapBlockBytes(bx, by);
      file.insert(file.end(), block.begin(), block.end());
    }
  return file;
}

IndexedFile StaticsFiles(const MapSpec& spec) {
  IndexedFile f(spec.blockColumns * spec.blocksHigh);
  for (int32_t bx = 0; bx < spec.blockColumns; ++bx)
    for (int32_t by = 0; by < spec.blocksHigh; ++by) {
      std::vector<StaticEntry> entries = SampleStaticsOfBlock(bx, by);
      if (!entries.empty()) f.Set(bx * spec.blocksHigh + by, EncodeStatics(entries));
    }
  return f;
}

bool WriteSampleMap(const std::string& folder, const MapSpec& spec) {
  return WriteFile(folder, "map0.mul", MapFileBytes(spec)) &&
         StaticsFiles(spec).Write(folder, "staidx0.mul", "statics0.mul");
}

}  // namespace sampledata
