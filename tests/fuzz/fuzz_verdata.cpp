// "verdata.mul": the entry table, the patch chains and the group layouts of every entry.
#include <cstddef>
#include <cstdint>

#include "world/patch_table.h"
#include "world/verdata_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteSpan file(data, size);
  VerdataTable table = ParseVerdataTable(file);
  static PatchTable patches;
  patches.Clear();
  volatile uint32_t sum = 0;
  for (const VerdataEntry& e : table.entries) {
    patches.Add(e.file, {e.id, e.offset, e.length, e.extra});
    ByteSpan bytes = e.length > 0 ? file.subspan(static_cast<std::size_t>(e.offset), static_cast<std::size_t>(e.length)) : ByteSpan();
    if (!bytes.empty()) sum = sum + bytes.front() + bytes.back();  // both ends lie inside the file
    // Each group layout as the loader reads it, picked by the file number.
    switch (e.file) {
      case kVerdataAnimFile:
        if (auto g = ParseAnimDataGroup(bytes)) sum = sum + (*g)[7].frameCount;
        break;
      case kVerdataHueFile:
        if (auto h = ParseHueGroup(bytes)) sum = sum + static_cast<uint8_t>((*h)[7].name[19]);
        break;
      case kVerdataFontFile:
        if (auto f = ParseVerdataFont(bytes)) sum = sum + static_cast<uint32_t>(f->back().pixels.size());
        break;
    }
  }
  for (const VerdataEntry& e : table.entries)
    if (IsDataFileRow(e.file)) {
      const PatchEntry* p = patches.Find(e.file, e.id);
      if (!p || p->id != e.id) __builtin_trap();
    }
  return 0;
}
