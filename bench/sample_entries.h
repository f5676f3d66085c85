#pragma once
// The sample's art and gump art in memory, served by the data-entry lookup (built once).
#include <cstdint>
#include <map>
#include <vector>

#include "render/data_entries.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/art_writers.h"

namespace benchworld {

struct SampleEntries {
  std::map<uint32_t, std::vector<uint8_t>> art, gumps;
  std::map<uint32_t, uint32_t> gumpExtra;
  SampleEntries() {
    const sampledata::IndexedFile a = sampledata::SampleArt();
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
    const auto& files = indexFile == kArtIndexFile ? e.art : e.gumps;
    auto it = files.find(id);
    if (it == files.end()) return {};
    auto extra = e.gumpExtra.find(id);
    return DataEntry{it->second.data(), it->second.size(), extra == e.gumpExtra.end() ? 0 : extra->second};
  };
}

}  // namespace benchworld
