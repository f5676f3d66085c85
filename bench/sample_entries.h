/*
 * Copies the non-empty items of the sample art and gump art into maps and points the data-entry
 * lookup at them, so that images are read from memory instead of files. FreshWindowsWithPlayer
 * builds on this: it resets the world, gumps, mouse and view, wires the services, installs the
 * lookup and the fonts, and then creates a player wearing a backpack. The maps sit in one
 * function-local static that is filled on first use and is const afterwards, so the pointers the
 * lookup hands out keep pointing at live bytes.
 */
#pragma once
// The sample's art and gump art in memory, served by the data-entry lookup (built once).
#include <cstdint>
#include <map>
#include <vector>

#include "app/wire_gump.h"
#include "bench/world_setup.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"
#include "render/bitmap_font.h"
#include "render/data_entries.h"
#include "render/font_manager.h"
#include "render/graphic_manager.h"
#include "render/unicode_font.h"
#include "tools/sampledata/lib/font_writers.h"
#include "world/container_obj.h"
#include "world/player_object.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/art_writers.h"

namespace benchworld {

struct SampleEntries {
  std::map<uint32_t, std::vector<uint8_t>> art, gumps;
  std::map<uint32_t, uint32_t> gumpExtra;
  SampleEntries() {
    const sampledata::IndexedFile a = sampledata::SampleArt();
    // An empty slot is left out, so asking for its id later gives the same empty DataEntry as an
    // id past the end of the file.
    for (int32_t id = 0; id < a.Entries(); ++id)
      if (std::vector<uint8_t> b = a.Item(id); !b.empty()) art[static_cast<uint32_t>(id)] = std::move(b);
    const sampledata::IndexedFile g = sampledata::SampleGumpArt();
    for (int32_t id = 0; id < g.Entries(); ++id)
      if (std::vector<uint8_t> b = g.Item(id); !b.empty()) {
        gumps[static_cast<uint32_t>(id)] = std::move(b);
        gumpExtra[static_cast<uint32_t>(id)] = static_cast<uint32_t>(g.Extra(id));
      }
  }
};
inline const SampleEntries& Entries() {
  static const SampleEntries e;
  return e;
}

inline void ServeSampleArtFromMemory() {
  DataEntries().lookup = [](int indexFile, int, uint32_t id) -> DataEntry {
    const SampleEntries& e = Entries();
    // An index file other than kArtIndexFile is answered from the gumps.
    const auto& files = indexFile == kArtIndexFile ? e.art : e.gumps;
    auto it = files.find(id);
    if (it == files.end()) return {};
    auto extra = e.gumpExtra.find(id);
    return DataEntry{it->second.data(), it->second.size(), extra == e.gumpExtra.end() ? 0 : extra->second};
  };
}

// The program's gump services over a fresh world of 800 x 600, the sample's art and fonts served from
// memory, and the player at the centre with a backpack of that serial.
inline void FreshWindowsWithPlayer(uint32_t packSerial) {
  FreshWorld();
  CGumpManager::ResetForTests();
  MouseManager::ResetForTests();
  ViewState::ResetForTests();
  SetScreenSize(800, 600);
  WireGumpServices();
  ServeSampleArtFromMemory();
  const std::vector<uint8_t>& fonts = sampledata::SampleFontsMul();
  FontManager::InstallFonts(ParseFontsFile(fonts.data(), fonts.size()));
  UseUnicodeFontImages(&sampledata::SampleUnicodeFont(0), &sampledata::SampleUnicodeFont(1),
                       &sampledata::SampleUnicodeFont(2));
  // Neither the player nor the pack is deleted here.
  auto* player = new CPlayerMobile(1, 400, 0);
  player->PlaceInWorld(kCentre, kCentre, 0);
  auto* pack = new CContainerObj(packSerial, 3701, 0, true);
  pack->EquipOn(player, 21);
}

}  // namespace benchworld
