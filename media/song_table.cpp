#include "media/song_table.h"

#include "platform/files.h"

namespace song_table {
namespace {

const char* const kNames[kSongCount] = {
    // 0 to 8: the idle themes (8 is also the start-up song)
    "idle1.mid", "idle2.mid", "idle3.mid", "idle4.mid", "idle5.mid", "idle6.mid", "idle7.mid", "idle8.mid",
    "opening.mid",
    // 9 to 24: towns and places
    "harbour.mid", "market.mid", "castle.mid", "village.mid", "abbey.mid", "forge.mid", "mill.mid", "port.mid",
    "garden.mid", "bridge.mid", "temple.mid", "library.mid", "arena.mid", "guild.mid", "stables.mid", "fair.mid",
    // 25 to 37: landscapes, caves, dungeons, sailing and taverns
    "plains.mid", "forest.mid", "swamp.mid", "desert.mid", "mountain.mid", "snow.mid", "cave1.mid", "cave2.mid",
    "dungeon1.mid", "dungeon2.mid", "sailing.mid", "tavern1.mid", "tavern2.mid",
    // 38 to 40: combat; 41 approach; 42 death; 43 victory
    "combat1.mid", "combat2.mid", "combat3.mid", "approach.mid", "death.mid", "victory.mid",
    // 44 to 48: more places
    "citadel.mid", "lighthouse.mid", "vineyard.mid", "ruins.mid", "island.mid",
};

}  // namespace

const char* SongName(int song) { return song >= 0 && song < kSongCount ? kNames[song] : nullptr; }

std::string ResolveExisting(const std::string& name) {
  auto path = platform::ResolvePathIgnoringCase(name);
  if (!path || !platform::FileExists(*path, false)) return {};
  return *path;
}

bool SafeFileName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace song_table
