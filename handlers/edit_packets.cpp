/*
 * Reads the packets of a world-editing server and passes tile data, art, multi and skill entries
 * on to the data managers. Those four handlers follow one pattern: read the fixed fields, stop
 * unless an edit server is configured, work out the size of the data that follows, and hand it
 * over, with tile groups and multi records converted first. Field offsets count from behind the
 * packet's id and length, whereas the data offsets 7, 8, 11 and 15 count from the packet's first
 * byte. Most of the other handlers only step over their fields through ReadFields.
 */
#include "handlers/edit_packets.h"

#include "core/ks_report.h"
#include "core/le_bytes.h"
#include "net/network.h"
#include "net/wire_bytes.h"
#include "render/graphic_manager.h"
#include "world/data_cache.h"
#include "world/data_file_table.h"
#include "world/map_manager.h"
#include "world/multi_manager.h"
#include "world/object_manager.h"
#include "world/tile_data.h"

namespace {

// Groups 0 to 511 are land and 512 to 1023 are items; the two kinds differ in record size and
// layout.
constexpr uint32_t kFirstItemGroup = 512;
constexpr uint32_t kGroupLimit = 1024;

// Reads `count` fields of the given widths in order and drops them (the packet's bytes bound it).
void ReadFields(PacketBytes packet, std::initializer_list<std::size_t> widths) {
  // The offset moves on with each field, and the first one that does not fit ends the walk.
  uint32_t off = 0;
  for (std::size_t w : widths) {
    const uint8_t* field = nullptr;
    if (!PacketGetFixed(packet, off, field, w)) return;
  }
}

// Swaps a 16-bit and a 32-bit field of a record in place (wire to file order).
void Swap16(uint8_t* p) { StoreLE16(p, ReadBE16(p)); }
// The value is read completely before it is stored, so one pointer can serve as source and target.
// The bytes 00 00 02 00 (512) become 00 02 00 00.
void Swap32(uint8_t* p) { StoreLE32(p, ReadBE32(p)); }

// Where the variable edit packets' data begins: after the id, the length and their fields.
constexpr uint32_t kEditDataOffset = 11;

}  // namespace

std::vector<uint8_t> TileDataGroupToFileOrder(uint32_t group, const uint8_t* wire, std::size_t size) {
  if (group >= kGroupLimit) return {};
  bool items = group >= kFirstItemGroup;
  std::size_t groupSize = items ? kItemGroupSize : kLandGroupSize;
  // The loop below writes at fixed offsets without further checks, so it depends on the size being
  // exactly one group.
  if (size != groupSize) return {};
  std::vector<uint8_t> out(wire, wire + size);
  Swap32(out.data());
  std::size_t recordSize = items ? kItemRecordSize : kLandRecordSize;
  // A group is a 32-bit header followed by 32 records, so record 2 starts at the header size plus
  // two record sizes.
  for (std::size_t k = 0; k < 32; ++k) {
    uint8_t* r = out.data() + kTileGroupHeader + k * recordSize;
    Swap32(r);
    // Only multi-byte numbers are swapped. An item has a 32-bit one at 6 and 16-bit ones at 10, 12
    // and 14 after its leading 32-bit field; a land record has one 16-bit number at 4. All other
    // bytes keep their wire order.
    if (items) {
      Swap32(r + 6);
      Swap16(r + 10);
      Swap16(r + 12);
      Swap16(r + 14);
    } else {
      Swap16(r + 4);
    }
  }
  return out;
}

void HandleEditPacket3E(PacketBytes packet) { ReadFields(packet, {4, 4, 4, 4, 4, 4, 4, 4, 4}); }

void HandleEditStaticsBlock(PacketBytes packet) {
  uint32_t off = 0, block = 0, count = 0, extra = 0;
  if (!PacketGet32(packet, off, block) || !PacketGet32(packet, off, count) || !PacketGet32(packet, off, extra)) return;
  const uint8_t* record = nullptr;
  // The count comes from the packet, so the loop also ends once no further 7-byte record fits; a
  // huge count costs no more than the bytes present.
  for (uint32_t i = 0; i < count && PacketGetFixed(packet, off, record, 7); ++i) {
  }
}

void HandleEditMapBlock(PacketBytes packet) { ReadFields(packet, {196, 4}); }
void HandleEditPacket43(PacketBytes packet) { ReadFields(packet, {4, 4, 544}); }
void HandleEditPacket44(PacketBytes packet) { ReadFields(packet, {4, 4, 8 * 88}); }
void HandleEditNotice(PacketBytes packet) { ReadFields(packet, {4}); }
void HandleEditRegion(PacketBytes packet) { ReadFields(packet, {40, 4, 2, 2, 2, 2, 2, 2, 4, 40, 2, 2, 2, 1, 2}); }
void HandlePacket69(PacketBytes packet) { ReadFields(packet, {1, 1}); }
void HandlePing(PacketBytes packet) { ReadFields(packet, {1}); }
void HandlePacketC9(PacketBytes packet) { ReadFields(packet, {1, 4}); }

void HandleMapCheckEnable(PacketBytes) { MapManager::EnableMapCheck(); }

void HandleEditTileData(PacketBytes packet) {
  uint32_t off = 0, group = 0;
  if (!PacketGet32(packet, off, group) || !EditServerConfigured()) return;
  std::size_t end = PacketLength(packet);
  // Seven bytes come before the data: id 1, length 2, group 4. The comparison keeps the unsigned
  // subtraction from wrapping on a short packet.
  std::size_t size = end > 7 ? end - 7 : 0;
  std::vector<uint8_t> file = TileDataGroupToFileOrder(group, packet.data() + 7, size);
  // Empty stands for both refusals, a group of 1024 or more and a wrong size; an accepted group
  // has at least its header.
  if (file.empty()) {
    KSReport::warning("HandleEditTileData: group %u with %zu bytes is not one whole group of its part; ignored.\n",
                      group, size);
    return;
  }
  // Item groups keep their full number: group 512 is passed as 512, not as 0.
  if (group >= kFirstItemGroup)
    CObjectManager::SetItemTileData(static_cast<int>(group), file.data(), file.size());
  else
    CObjectManager::SetLandTileData(static_cast<int>(group), file.data(), file.size());
}

void HandleEditArt(PacketBytes packet) {
  uint32_t off = 0, id = 0, version = 0, mode = 0;
  if (!PacketGet32(packet, off, id) || !PacketGet32(packet, off, version) || !PacketGet32(packet, off, mode)) return;
  if (!EditServerConfigured()) return;
  // The test is made on the unsigned value, before the cast to int32_t could turn a large id
  // negative.
  if (id > 0xFFFF) {
    KSReport::warning("HandleEditArt: art %u lies outside the art file; ignored.\n", id);
    return;
  }
  std::size_t end = PacketLength(packet);
  std::span<const uint8_t> data;
  // The data starts at 15, after three header bytes and three 32-bit fields. A mode of 0xFFFFFFFF
  // leaves the span empty even when bytes follow, and UpdateArt is still called.
  if (mode != 0xFFFFFFFFu && end > 15) data = packet.subspan(15, end - 15);
  GraphicManager::UpdateArt(data, static_cast<int32_t>(id), static_cast<int32_t>(mode), version);
}

void HandleEditMultiData(PacketBytes packet) {
  uint32_t off = 0, id = 0, extra = 0;
  if (!PacketGet32(packet, off, id) || !PacketGet32(packet, off, extra) || !EditServerConfigured()) return;
  // The last accepted id is 0x3FFF, or 16383.
  if (id >= kMultiIdLimit) {
    KSReport::warning("HandleEditMultiData: multi %u lies outside the multi file; ignored.\n", id);
    return;
  }
  std::size_t end = PacketLength(packet);
  std::vector<uint8_t> records =
      MultiManager::SwapMultiRecords(packet.data() + kEditDataOffset, end > kEditDataOffset ? end - kEditDataOffset : 0);
  CDHDCache::AddVersionedItem(kMultiIdx, kMulti, static_cast<int32_t>(id),
                              static_cast<int32_t>(extra), records.data(), static_cast<int32_t>(records.size()));
}

void HandleEditSkillData(PacketBytes packet) {
  uint32_t off = 0, extra = 0;
  uint8_t skill = 0;
  if (!PacketGet8(packet, off, skill) || !PacketGet32(packet, off, extra) || !EditServerConfigured()) return;
  std::size_t end = PacketLength(packet);
  std::size_t size = end > 8 ? end - 8 : 0;
  // An entry without data is still recorded, with a null pointer and size 0, rather than skipped.
  CDHDCache::AddVersionedItem(kSkillsIdx, kSkills, skill, static_cast<int32_t>(extra),
                              size ? packet.data() + 8 : nullptr, static_cast<int32_t>(size));
}
