/*
 * Fills the global hue table from the hue file and lets patched groups overwrite parts of it.
 * LoadFrom parses the bytes into a fresh table, replaces g_HueTable whole, then raises unusable
 * colours to 1. StorePatchedHueGroup writes straight into the same table, so it has to run after
 * the load, which would otherwise discard the patched groups.
 */
#include "render/hue_manager.h"

#include <algorithm>

#include "core/ks_report.h"
#include "world/verdata.h"
#include "render/pixel_bytes.h"
#include "core/file_manager.h"

HueFileResult ParseHuesFile(std::span<const uint8_t> bytes) {
  HueFileResult r;
  size_t pos = 0;
  for (int i = 0; i < kHueCount; ++i) {
    // The header is skipped at the first hue of each group: hue index 8 starts at 4 + 8 * 88 + 4 =
    // 712.
    if (i % kHuesFileGroupHues == 0) pos += 4;
    // An entry cut off by the end of the bytes is dropped whole, and reading stops there.
    if (pos + kHuesFileEntryBytes > bytes.size()) break;
    const uint8_t* p = bytes.data() + pos;
    HueEntry& e = r.table[static_cast<size_t>(i)];
    for (int c = 0; c < kHueColorCount; ++c) e.colors[static_cast<size_t>(c)] = LoadLE16(p + 2 * c);
    e.tableStart = LoadLE16(p + 64);
    e.tableEnd = LoadLE16(p + 66);
    std::copy_n(reinterpret_cast<const char*>(p + 68), e.name.size(), e.name.begin());
    pos += kHuesFileEntryBytes;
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

void StorePatchedHueGroup(int group, const std::array<VerdataHue, 8>& hues) {
  if (group < 0 || group >= static_cast<int>(kHuesFileGroupCount)) {
    KSReport::warning("HueManager: patch hue group %d is outside the table; ignored.\n", group);
    return;
  }
  // Patched hues are stored as they come (their colours are not raised from 0 to 1).
  for (size_t k = 0; k < kHuesFileGroupHues; ++k) {
    // The last group, 374, fills entries 2992 to 2999, the end of the table.
    HueEntry& e = g_HueTable[static_cast<size_t>(group) * kHuesFileGroupHues + k];
    e.colors = hues[k].colors;
    e.tableStart = hues[k].tableStart;
    e.tableEnd = hues[k].tableEnd;
    e.name = hues[k].name;
  }
}

void HueManager::startup() {
  KSReport::message("HueManager::startup: begin.\n");
  LoadFrom("hues.mul");
}

void HueManager::ResetForTests() { g_HueTable = HueTableArray{}; }
