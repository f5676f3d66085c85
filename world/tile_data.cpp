/*
 * Turns the tile data file's bytes into the shared land and item tables, and single groups into
 * records and back. The whole-file parser and the group parsers share ReadLand and ReadItem, and
 * the encoders write the same fields in the same order, so a change to a record's layout must be
 * made on both sides. The lookups check ids against the current table size, which makes them
 * usable before anything is loaded.
 */
#include "world/tile_data.h"

#include <cstring>

#include "core/le_bytes.h"

namespace {

bool ReadLand(LeReader& r, LandTileData& e) {
  LandTileData t;
  // Reads into a local copy, so a record cut off by the end of the data leaves e as it was.
  if (!r.U32(t.flags) || !r.U16(t.texture) || !r.Bytes(t.name, 20)) return false;
  t.name[20] = '\0';
  e = t;
  return true;
}

bool ReadItem(LeReader& r, ItemTileData& e) {
  ItemTileData t;
  // The fields add up to the 37 bytes of a file record: 4+1+1+4+2+2+2+1+20. They are read singly
  // because the struct is larger, its name alone having 21 bytes.
  if (!r.U32(t.flags) || !r.U8(t.weight) || !r.U8(t.quality) || !r.U32(t.value) || !r.U16(t.extra1) ||
      !r.U16(t.hue) || !r.U16(t.extra) || !r.U8(t.height) || !r.Bytes(t.name, 20))
    return false;
  t.name[20] = '\0';
  e = t;
  return true;
}

void PutName(std::vector<uint8_t>& v, const char* name) {
  // A name of 20 characters fills its field without a terminating zero, which is why the readers
  // add one; a shorter name is padded with zeros.
  std::size_t n = strnlen(name, 20);
  for (std::size_t i = 0; i < 20; ++i) v.push_back(i < n ? static_cast<uint8_t>(name[i]) : 0);
}

const LandTileData kNoLand{};
const ItemTileData kNoItem{};

}  // namespace

TileDataReadResult ParseTileData(std::span<const uint8_t> bytes, TileDataTables& out) {
  TileDataReadResult res;
  out.land.assign(kTileCount, LandTileData{});
  out.item.assign(kTileCount, ItemTileData{});
  LeReader r(bytes);
  for (int i = 0; i < kTileCount; ++i) {
    // Records 0, 32, 64 and so on are the first of a group and have its header in front of them.
    if (i % 32 == 0 && !r.Skip(kTileGroupHeader)) break;
    if (!ReadLand(r, out.land[i])) break;
    ++res.landRecords;
  }
  if (res.landRecords < kTileCount) return res;
  // The item part begins at this fixed place: 512 land groups of 836 bytes end at 428,032.
  r.Seek(kLandPartSize);
  for (int i = 0; i < kTileCount; ++i) {
    if (i % 32 == 0 && !r.Skip(kTileGroupHeader)) break;
    if (!ReadItem(r, out.item[i])) break;
    ++res.itemRecords;
  }
  return res;
}

bool ParseItemGroup(std::span<const uint8_t> bytes, uint32_t* header, ItemTileData out[32]) {
  if (bytes.size() < kItemGroupSize) return false;
  LeReader r(bytes);
  uint32_t h = 0;
  r.U32(h);
  ItemTileData tmp[32];
  // Going through tmp means a failure changes neither header nor out.
  for (auto& e : tmp)
    if (!ReadItem(r, e)) return false;
  if (header) *header = h;
  for (int i = 0; i < 32; ++i) out[i] = tmp[i];
  return true;
}

bool ParseLandGroup(std::span<const uint8_t> bytes, uint32_t* header, LandTileData out[32]) {
  if (bytes.size() < kLandGroupSize) return false;
  LeReader r(bytes);
  uint32_t h = 0;
  r.U32(h);
  LandTileData tmp[32];
  for (auto& e : tmp)
    if (!ReadLand(r, e)) return false;
  if (header) *header = h;
  for (int i = 0; i < 32; ++i) out[i] = tmp[i];
  return true;
}

std::vector<uint8_t> EncodeItemGroup(uint32_t header, const ItemTileData records[32]) {
  std::vector<uint8_t> v;
  v.reserve(kItemGroupSize);
  PutLE32(v, header);
  for (int i = 0; i < 32; ++i) {
    const ItemTileData& e = records[i];
    PutLE32(v, e.flags);
    v.push_back(e.weight);
    v.push_back(e.quality);
    PutLE32(v, e.value);
    PutLE16(v, e.extra1);
    PutLE16(v, e.hue);
    PutLE16(v, e.extra);
    v.push_back(e.height);
    PutName(v, e.name);
  }
  return v;
}

std::vector<uint8_t> EncodeLandGroup(uint32_t header, const LandTileData records[32]) {
  std::vector<uint8_t> v;
  v.reserve(kLandGroupSize);
  PutLE32(v, header);
  for (int i = 0; i < 32; ++i) {
    PutLE32(v, records[i].flags);
    PutLE16(v, records[i].texture);
    PutName(v, records[i].name);
  }
  return v;
}

TileDataTables& TileTables() {
  static TileDataTables t;
  return t;
}

const LandTileData& LandTile(int32_t id) {
  const auto& t = TileTables().land;
  if (id < 0 || static_cast<std::size_t>(id) >= t.size()) return kNoLand;
  return t[static_cast<std::size_t>(id)];
}

const ItemTileData& ItemTile(int32_t id) {
  const auto& t = TileTables().item;
  if (id < 0 || static_cast<std::size_t>(id) >= t.size()) return kNoItem;
  return t[static_cast<std::size_t>(id)];
}

// Answers null and not the shared zero entry, since a write to that one would show up in every
// failed lookup.
ItemTileData* MutableItemTile(int32_t id) {
  auto& t = TileTables().item;
  if (id < 0 || static_cast<std::size_t>(id) >= t.size()) return nullptr;
  return &t[static_cast<std::size_t>(id)];
}

LandTileData* MutableLandTile(int32_t id) {
  auto& t = TileTables().land;
  if (id < 0 || static_cast<std::size_t>(id) >= t.size()) return nullptr;
  return &t[static_cast<std::size_t>(id)];
}
