/*
 * Applies the patch file at start-up. The file is mapped, its entry table parsed, and each usable
 * entry goes one of two ways: entries for indexed data files are recorded in the data cache's
 * patch table, while animation, hue and font groups are parsed and handed to their owners at once.
 * Hue and font groups travel through the hooks, so these must be installed before loading.
 */
#include "world/verdata.h"

#include <string>

#include "core/config.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "world/anim_data.h"
#include "world/data_cache.h"
#include "world/data_files.h"
#include "world/patch_table.h"

namespace {

// Applies one group entry; false when it was skipped.
bool ApplyGroupEntry(const VerdataEntry& e, ByteSpan bytes) {
  switch (e.file) {
    case kVerdataAnimFile: {
      // The id is checked before parsing, as it becomes the group number handed on.
      if (e.id < 0 || e.id >= kAnimDataGroupCount) return false;
      auto group = ParseAnimDataGroup(bytes);
      if (!group) return false;
      animCrap::ApplyGroup(e.id, *group);
      return true;
    }
    case kVerdataHueFile: {
      if (e.id < 0 || e.id >= kHueGroupCount) return false;
      auto group = ParseHueGroup(bytes);
      if (!group) return false;
      VerdataReceivers().hueGroup(e.id, *group);
      return true;
    }
    case kVerdataFontFile: {
      // Only the lower bound is tested here; the receiver answers false for a number past its font
      // table.
      if (e.id < 0) return false;
      auto glyphs = ParseVerdataFont(bytes);
      if (!glyphs) return false;
      return VerdataReceivers().font(e.id, *glyphs);
    }
  }
  return false;
}

}  // namespace

VerdataHooks& VerdataReceivers() { return HookTableInstance<VerdataHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (VerdataReceivers(), true);

void LoadVersionFile() {
  KSReport::trace("LoadVersionFile(): begin.\n");
  if (!Config().useVerData) return;
  const char* name = "verdata.mul";
  // A missing patch file is no fault; its presence is all that is asked here (it is mapped below).
  if (!FileManager::findFile(name)) return;
  KSReport::trace("LoadVersionFile(): mapping file '%s'.\n", name);
  // The mapping belongs to the cache and not to this function, because the patch entries added
  // below carry just an offset and a length into it.
  datafiles::ReadMapping& map = CDHDCache::PatchFile();
  if (!map.Open(datafiles::HdPath(name), true)) return;
  ByteSpan file(map.Base(), static_cast<std::size_t>(map.Size()));
  VerdataTable table = ParseVerdataTable(file);
  if (table.declaredCount <= 0) return;
  // The flag is set only after a count word was read, so the file has at least 4 bytes and the
  // subtraction cannot wrap.
  if (table.countTooLarge)
    KSReport::warning("LoadVersionFile(): '%s' promises %d entries but holds only %zu.\n", name, table.declaredCount,
                      (file.size() - 4) / kVerdataEntrySize);
  if (table.droppedOutside)
    KSReport::warning("LoadVersionFile(): %d entries of '%s' point outside the file and are skipped.\n",
                      table.droppedOutside, name);

  PatchTable& patches = CDHDCache::Patches();
  int skipped = 0;
  // Entries are taken in file order. One with any other file number is passed over without being
  // counted as skipped.
  for (const VerdataEntry& e : table.entries) {
    if (e.file >= 0 && e.file < kDataFileCount) {
      patches.Add(e.file, {e.id, e.offset, e.length, e.extra});
    } else if (e.file == kVerdataAnimFile || e.file == kVerdataHueFile || e.file == kVerdataFontFile) {
      // A length of 0 is kept with an unchecked offset, so no subspan may be taken for it. The
      // empty span then fails in the group parser and counts as skipped.
      ByteSpan bytes = e.length > 0 ? file.subspan(static_cast<std::size_t>(e.offset), static_cast<std::size_t>(e.length))
                                    : ByteSpan();
      if (!ApplyGroupEntry(e, bytes)) ++skipped;
    }
  }
  if (skipped) KSReport::warning("LoadVersionFile(): %d group entries of '%s' skipped.\n", skipped, name);
}
