// Loading "tiledata.mul" at start-up and the edit-mode rewrites of one group of it.
#include <cstring>

#include "core/ks_report.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/object_manager.h"
#include "world/tile_data.h"
#include "world/world_actions.h"
#include "world/world_data_files.h"

namespace {

constexpr const char* kTileDataName = "tiledata.mul";
// The file has a fixed size; anything far larger is not a tile data file.
constexpr std::size_t kTileDataCap = kTileDataFileSize * 2;

void ReportCannotOpen() {
  KSReport::error("CObjectManager::SetItemTileData: cannot open '%s'.\n", kTileDataName);
}

// Takes every object out of the light and animated lists and files them again from the world list.
void RebuildLightAndAnimatedLists() {
  WorldLists& l = Lists();
  // Each pass takes the current head until the list is empty. Clearing inLightList matters because
  // the refill below files only objects whose mark is 0, and the light is marked dirty here so
  // that an object which is no light source any more is covered too.
  while (CObj* o = l.light.Head()) {
    l.light.Remove(o);
    o->inLightList = 0;
    DirtyObjectLight(o);
  }
  while (CObj* o = l.animated.Head()) l.animated.Remove(o);
  // Membership is decided afresh from the current tile flags, so the tables must already hold the
  // new records. PushFront leaves both lists in the reverse of world order.
  for (CObj* o = l.world.Head(); o; o = WorldList::Next(o)) {
    if (ItemTileFlags(o->graphic) & TileFlag::Animated) l.animated.PushFront(o);
    if (o->IsLightSourceObject() && !o->inLightList) {
      o->inLightList = 1;
      l.light.PushFront(o);
      DirtyObjectLight(o);
    }
  }
}

}  // namespace

bool CObjectManager::LoadTileData() {
  std::vector<uint8_t> bytes;
  if (!ReadWorldDataFile(kTileDataName, bytes, kTileDataCap)) {
    ReportCannotOpen();
    return false;
  }
  TileDataTables& t = TileTables();
  TileDataReadResult r = ParseTileData(bytes, t);
  // A short file is only warned about: loading still succeeds, and the records not read stay zero.
  if (!r.complete())
    KSReport::warning("CObjectManager::LoadTileData: '%s' holds %zu land and %zu item records of %d each.\n",
                      kTileDataName, r.landRecords, r.itemRecords, kTileCount);
  // An item whose "art.def" alternative lacks the partial-hue flag loses it too.
  for (int i = 0; i < kTileCount; ++i) {
    if (!(t.item[i].flags & TileFlag::PartialHue)) continue;
    ArtDefHit hit;
    // Art numbers of items start at 0x4000, so item 5 is looked up as 0x4005, and the alias is
    // brought back to an item id the same way.
    if (!LookupArtDef(static_cast<uint16_t>(0x4000 + i), &hit)) continue;
    int alt = hit.alias - 0x4000;
    // An alias below 0x4000 gives a negative id, which reads as flags 0 and so clears the bit. The
    // pass runs upwards and edits in place, so an alternative with a lower id is seen with its own
    // flag already settled.
    if (!(ItemTileFlags(alt) & TileFlag::PartialHue)) t.item[i].flags &= ~TileFlag::PartialHue;
  }
  return true;
}

void CObjectManager::SetItemTileData(int group, const uint8_t* data, std::size_t length) {
  // Groups 0 to 511 are land and 512 to 1023 are items, numbered through both parts of the file.
  if (group < 512 || group >= 1024 || !data) {
    KSReport::warning("CObjectManager::SetItemTileData: group %d is outside the item part; ignored.\n", group);
    return;
  }
  uint32_t header = 0;
  ItemTileData records[32];
  if (!ParseItemGroup(std::span<const uint8_t>(data, length), &header, records)) {
    KSReport::warning("CObjectManager::SetItemTileData: %zu bytes are not a whole group; ignored.\n", length);
    return;
  }
  std::vector<uint8_t> file;
  if (!ReadWorldDataFile(kTileDataName, file, kTileDataCap)) {
    ReportCannotOpen();
    return;
  }
  // Group 513 is the second item group: 428,032 + 1 * 1,188 = 429,220.
  std::size_t offset = kLandPartSize + static_cast<std::size_t>(group - 512) * kItemGroupSize;
  std::vector<uint8_t> encoded = EncodeItemGroup(header, records);
  // A file that ends before this group is filled up with zeros, so the copy below stays inside the
  // buffer.
  if (file.size() < offset + encoded.size()) file.resize(offset + encoded.size(), 0);
  std::memcpy(file.data() + offset, encoded.data(), encoded.size());
  // The file is written before the tables are touched, so a failed write leaves the records in
  // memory unchanged.
  if (!WriteWorldDataFile(kTileDataName, file)) {
    ReportCannotOpen();
    return;
  }
  bool rebuild = false;
  for (int k = 0; k < 32; ++k) {
    // Record 2 of group 513 is item 1 * 32 + 2 = 34.
    int id = (group - 512) * 32 + k;
    ItemTileData* e = MutableItemTile(id);
    if (!e) continue;
    // The exclusive or leaves just the bits that differ, so a rebuild is asked for only when the
    // animated or light source flag changes.
    if ((e->flags ^ records[k].flags) & (TileFlag::Animated | TileFlag::LightSource)) rebuild = true;
    bool redraw = e->flags != records[k].flags || e->hue != records[k].hue;
    // Called on both sides of the assignment: once while the entry still has its old flags and
    // hue, once with the new ones in place.
    if (redraw) RefreshItemsOfArt(static_cast<uint16_t>(id));
    *e = records[k];
    if (redraw) RefreshItemsOfArt(static_cast<uint16_t>(id));
  }
  // Done once after the loop, because it reads the flags of the whole table and must see all 32
  // records replaced.
  if (rebuild) RebuildLightAndAnimatedLists();
}

void CObjectManager::SetLandTileData(int group, const uint8_t* data, std::size_t length) {
  if (group < 0 || group >= 512 || !data) {
    KSReport::warning("CObjectManager::SetLandTileData: group %d is outside the land part; ignored.\n", group);
    return;
  }
  uint32_t header = 0;
  LandTileData records[32];
  if (!ParseLandGroup(std::span<const uint8_t>(data, length), &header, records)) {
    KSReport::warning("CObjectManager::SetLandTileData: %zu bytes are not a whole group; ignored.\n", length);
    return;
  }
  std::vector<uint8_t> file;
  if (!ReadWorldDataFile(kTileDataName, file, kTileDataCap)) {
    ReportCannotOpen();
    return;
  }
  // Land groups start at the beginning of the file: group 2 lies at 2 * 836 = 1,672 and holds
  // tiles 64 to 95.
  std::size_t offset = static_cast<std::size_t>(group) * kLandGroupSize;
  std::vector<uint8_t> encoded = EncodeLandGroup(header, records);
  if (file.size() < offset + encoded.size()) file.resize(offset + encoded.size(), 0);
  std::memcpy(file.data() + offset, encoded.data(), encoded.size());
  if (!WriteWorldDataFile(kTileDataName, file)) {
    ReportCannotOpen();
    return;
  }
  for (int k = 0; k < 32; ++k) {
    int id = group * 32 + k;
    LandTileData* e = MutableLandTile(id);
    if (!e) continue;
    // Must come before the assignment, which would make the two textures equal.
    if (e->texture != records[k].texture) DirtyLandTilesOfArt(static_cast<uint16_t>(id));
    *e = records[k];
  }
}
