#pragma once
// For the fuzz targets that open windows: the sample installation's item art and gump art served
// from memory through the renderer's data entries, the gump layer's art services over them, and the
// sample's Unicode fonts.
#include <cstdint>
#include <map>
#include <vector>

#include "gump/gump_render_services.h"
#include "gump/gump_services.h"
#include "render/data_entries.h"
#include "render/unicode_font.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/font_writers.h"

namespace fuzzart {

struct Entries {
  std::map<uint32_t, std::vector<uint8_t>> art, gumps;
  std::map<uint32_t, uint32_t> extra;
};

inline Entries& Data() {
  static Entries e;
  return e;
}

inline void ServeSampleArt() {
  UseUnicodeFontImages(&sampledata::SampleUnicodeFont(0), &sampledata::SampleUnicodeFont(1),
                       &sampledata::SampleUnicodeFont(2));
  const sampledata::IndexedFile art = sampledata::SampleArt(), gumps = sampledata::SampleGumpArt();
  for (int32_t id = 0; id < art.Entries(); ++id)
    if (std::vector<uint8_t> b = art.Item(id); !b.empty()) Data().art[static_cast<uint32_t>(id)] = std::move(b);
  for (int32_t id = 0; id < gumps.Entries(); ++id)
    if (std::vector<uint8_t> b = gumps.Item(id); !b.empty()) {
      Data().gumps[static_cast<uint32_t>(id)] = std::move(b);
      Data().extra[static_cast<uint32_t>(id)] = static_cast<uint32_t>(gumps.Extra(id));
    }
  DataEntries().lookup = [](int indexFile, int, uint32_t id) -> DataEntry {
    const auto& files = indexFile == kArtIndexFile ? Data().art : Data().gumps;
    auto it = files.find(id);
    if (it == files.end()) return {};
    auto x = Data().extra.find(id);
    return DataEntry{it->second.data(), it->second.size(), x == Data().extra.end() ? 0 : x->second};
  };
  gumpsvc::Services& s = gumpsvc::Get();
  s.gumpSize = &gumprender::GumpSize;
  s.gumpPixel = &gumprender::GumpPixel;
  s.drawGump = &gumprender::DrawGump;
}

}  // namespace fuzzart
