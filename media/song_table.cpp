#include "media/song_table.h"

#include <filesystem>

namespace song_table {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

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

std::string ResolveUnder(const std::string& folder, const std::string& relative) {
  namespace fs = std::filesystem;
  fs::path at = folder.empty() ? fs::path(".") : fs::path(folder);
  std::string rest = relative;
  for (char& c : rest)
    if (c == '\\') c = '/';
  size_t start = 0;
  std::error_code ec;
  while (start <= rest.size()) {
    size_t end = rest.find('/', start);
    std::string part = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? rest.size() + 1 : end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") return {};
    fs::path exact = at / part;
    if (fs::exists(exact, ec)) {
      at = exact;
      continue;
    }
    bool found = false;
    for (const auto& entry : fs::directory_iterator(at, ec)) {
      if (SameIgnoringCase(entry.path().filename().string(), part)) {
        at = entry.path();
        found = true;
        break;
      }
    }
    if (!found) return {};
  }
  return fs::is_regular_file(at, ec) ? at.string() : std::string();
}

}  // namespace song_table
