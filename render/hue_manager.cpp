#include "render/hue_manager.h"

#include <algorithm>

#include "core/ks_report.h"
#include "render/le_bytes.h"
#include "core/file_manager.h"

HueFileResult ParseHuesFile(std::span<const uint8_t> bytes) {
  HueFileResult r;
  size_t pos = 0;
  for (int i = 0; i < kHueCount; ++i) {
    if (i % kHuesPerGroup == 0) pos += 4;
    if (pos + kHueEntryBytes > bytes.size()) break;
    const uint8_t* p = bytes.data() + pos;
    HueEntry& e = r.table[static_cast<size_t>(i)];
    for (int c = 0; c < kHueColorCount; ++c) e.colors[static_cast<size_t>(c)] = ReadLe16(p + 2 * c);
    e.tableStart = ReadLe16(p + 64);
    e.tableEnd = ReadLe16(p + 66);
    std::copy_n(reinterpret_cast<const char*>(p + 68), e.name.size(), e.name.begin());
    pos += kHueEntryBytes;
    r.entriesRead = i + 1;
  }
  return r;
}

void FixHueColors(HueTableArray& table) {
  for (HueEntry& e : table)
    for (uint16_t& c : e.colors)
      if (c == 0 || (c & 0x8000)) c = 1;
}

bool HueManager::LoadFrom(const std::string& name) {
  std::vector<uint8_t> bytes;
  bool ok = FileManager::load(name.c_str(), bytes, true) > 0;
  if (!ok) {
    KSReport::error("File:%s, Function:HueManager::CHueManager(): cannot open file ''. in-game colours may no be correct.\n",
                    "hue");
    g_HueTable = HueTableArray{};
  } else {
    HueFileResult r = ParseHuesFile(bytes);
    if (r.entriesRead < kHueCount)
      KSReport::warning("HueManager: \"%s\" holds %d of %d hues; the rest stay empty.\n", name.c_str(), r.entriesRead,
                        kHueCount);
    g_HueTable = r.table;
  }
  FixHueColors(g_HueTable);
  return ok;
}

void HueManager::startup() {
  KSReport::message("HueManager::startup: begin.\n");
  LoadFrom("hues.mul");
}

void HueManager::ResetForTests() { g_HueTable = HueTableArray{}; }
