/*
 * Prepares the renderer's shared tables at start-up, keeps the logical screen size, and takes in
 * art records that arrive while the program runs. A new record is checked against its own header
 * first and then passes through two hooks, one that stores it and one that refreshes what shows
 * it. Screen size changes also leave through a hook, so the layers above are reached without being
 * called directly.
 */
#include "render/graphic_manager.h"

#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/view_state.h"
#include "platform/message_box.h"
#include "render/art.h"
#include "render/colors.h"
#include "render/dirty_rects.h"
#include "render/pixel_bytes.h"
#include "render/pixel_tables.h"
#include "world/data_cache.h"
#include "world/draw_grid.h"

CMapGump* g_GameViewGump = nullptr;
CMainMenuGump* g_MainMenuGump = nullptr;

namespace {
struct GraphicState {
  AnimInfoTable animInfo{};
};
// Built on the first call, so code that runs during static initialisation can already use it.
GraphicState& G() {
  static GraphicState s;
  return s;
}
constexpr size_t kLandArtBytes = 2048;
}  // namespace

GraphicManagerHooks& GraphicHooks() { return HookTableInstance<GraphicManagerHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_graphicTableMadeAtLoad = (GraphicHooks(), true);

void SetScreenSize(int32_t width, int32_t height) {
  bool large = width == 800 && height == 600;
  ViewState::Instance().logicalScreen = large ? ClientSize{800, 600} : ClientSize{640, 480};
  // Called after the new size is stored, so a handler reads the new value; it runs even when the
  // size stays the same.
  GraphicHooks().screenSizeChanged();
}


const AnimInfoTable& TheAnimInfoTable() { return G().animInfo; }

// Both bytes of an entry must be present and non-zero, or the pair is replaced as a whole. The
// bytes 5, 3, 6 give entry 0 = (5, 3); entry 1 has a walk value but no run value, so it becomes
// (4, 2), as do all later entries. Bytes after the first 2000 are ignored.
AnimInfoResult ParseAnimInfo(std::span<const uint8_t> bytes) {
  AnimInfoResult r;
  for (size_t i = 0; i < kAnimInfoCount; ++i) {
    int8_t walk = 2 * i < bytes.size() ? static_cast<int8_t>(bytes[2 * i]) : 0;
    int8_t run = 2 * i + 1 < bytes.size() ? static_cast<int8_t>(bytes[2 * i + 1]) : 0;
    if (walk == 0 || run == 0) {
      r.table[i] = AnimInfoEntry{};
      r.damaged = true;
    } else {
      r.table[i] = AnimInfoEntry{walk, run};
    }
  }
  return r;
}

void GraphicManager::LoadAnimInfo() {
  std::vector<uint8_t> bytes;
  // A file that cannot be loaded or is empty gives the default table without a message here; only
  // a loaded file with bad entries brings up the box below.
  if (FileManager::load("animinfo.mul", bytes, true) <= 0) {
    G().animInfo = AnimInfoTable{};
    return;
  }
  AnimInfoResult r = ParseAnimInfo(bytes);
  G().animInfo = r.table;
  if (r.damaged)
    platform::ShowMessageBox(
        "Your \"animinfo.mul\" file is corrupted!\nPlease copy this file again from your installation CD.\n\n"
        "Defaulting settings temporarily...",
        "File Error", platform::MB_OK | platform::MB_ICONWARNING);
}

void GraphicManager::startup() {
  KSReport::message("GraphicManager::startup: begin.\n");
  std::vector<uint8_t> palette;
  ThePalette() = FileManager::load("palette.mul", palette, true) > 0 ? ParsePalette(palette) : Palette{};
  // The desktop is always true colour here (16 bits or more are required at start-up), so no
  // logical palette is made; the grey table is built with the other start-up tables.
  BuildGreyTable();
  g_GameViewGump = nullptr;
  LoadAnimInfo();
}

void GraphicManager::shutdown() { KSReport::trace("GraphicManager::shutdown: begin.\n"); }

ArtUpdateHooks& ArtUpdates() { return HookTableInstance<ArtUpdateHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (ArtUpdates(), true);

void StoreArtInBlockCache(uint32_t artId, uint32_t version, std::span<const uint8_t> bytes) {
  CDHDCache::AddVersionedItem(kArtIndexFile, kArtDataFile, static_cast<int32_t>(artId), static_cast<int32_t>(version),
                              bytes.empty() ? nullptr : bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Item art follows the land art in one numbering, while the draw grid counts items from 0: art
// 0x4005 refreshes item 5.
void RefreshArtInDrawGrid(uint32_t artId) {
  if (artId < 0x4000)
    DirtyLandTilesOfArt(static_cast<uint16_t>(artId));
  else
    RefreshItemsOfArt(static_cast<uint16_t>(artId - 0x4000));
}

bool GraphicManager::UpdateArt(std::span<const uint8_t> data, int32_t artId, int32_t mode, uint32_t version) {
  if (artId < 0 || artId > 65535) {
    platform::ShowMessageBox("Tried to update art less than 0 or greater then 65535.", "damn art bug", platform::MB_OK);
    return false;
  }
  const uint32_t id = static_cast<uint32_t>(artId);
  // Stays empty for mode -1, in which case data is not looked at; the store hook takes the empty
  // span as a removal.
  std::span<const uint8_t> stored;
  if (mode != -1) {
    if (id < 0x4000) {
      if (data.size() < kLandArtBytes) {
        KSReport::warning("GraphicManager::UpdateArt: land art %u has %zu of %zu bytes; not stored.\n", id, data.size(),
                          kLandArtBytes);
        return false;
      }
      // Land art has a fixed size, so surplus bytes at the end are dropped.
      stored = data.first(kLandArtBytes);
    } else {
      ArtImage header = ReadArtImage(data.data(), data.size());
      // The record's length is its leading 32-bit word plus the header plus two bytes per row, so
      // a height of 44 adds 88 bytes. The sum is made in 64 bits, because a huge leading word
      // could otherwise wrap round and pass the size test.
      uint64_t length =
          header.Valid() ? uint64_t{LoadLE32(data.data())} + kArtHeaderBytes + 2 * static_cast<uint64_t>(header.height) : 0;
      // The order matters: first(length) requires a length within data, so the size is compared
      // before the record is validated.
      if (!header.Valid() || length > data.size() || !ValidateArtRecord(data.first(static_cast<size_t>(length)))) {
        KSReport::warning("GraphicManager::UpdateArt: art record %u does not hold what its header says; not stored.\n", id);
        return false;
      }
      stored = data.first(static_cast<size_t>(length));
    }
  }
  // Storing comes before refreshing, so that whatever the refresh looks up is the new entry.
  ArtUpdates().store(id, version, stored);
  ArtUpdates().refresh(id);
  return true;
}

void GraphicManager::ResetForTests() {
  GraphicState fresh;
  G() = fresh;
  ArtUpdates().ResetForTests();
  ViewState::Instance().logicalScreen = {640, 480};
  DeathFadeCounter() = 0;
  g_GameViewGump = nullptr;
  g_MainMenuGump = nullptr;
}

// The mask folds ids into 15 bits, so 0x8001 reads entry 1. The result can still be absent when
// entry 0 is absent too, so callers must test it.
DataEntry GetArtOrDefault(uint32_t artId) {
  DataEntry e = GetArt(artId & 0x7FFF);
  return e.Present() ? e : GetArt(0);
}
