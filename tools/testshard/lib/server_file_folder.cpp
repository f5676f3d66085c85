/*
 * Moves a server file store between memory and a folder, one file per slot. Loading tries the 256
 * slot names by number instead of listing the folder, so other files there are ignored; saving
 * writes just the slots the store holds. Both go on past a file that fails, and both build paths
 * with the same helper, so a saved slot is found again.
 */
#include "tools/testshard/lib/server_file_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

#include "platform/files.h"

namespace testshard {
namespace {

std::string SlotPath(const std::string& folder, int slot) { return folder + "/slot-" + std::to_string(slot); }

}  // namespace

bool LoadKeptFiles(const std::string& folder, ServerFileStore& store) {
  bool any = false;
  for (int slot = 0; slot < 256; ++slot) {
    const std::string path = SlotPath(folder, slot);
    // A negative size skips the slot silently, which keeps the message below for files that fail
    // to read.
    if (platform::FileSize(path, false) < 0) continue;
    std::optional<std::string> bytes = platform::ReadWholeFile(path, false, kMaxKeptFileBytes);
    if (!bytes) {
      std::fprintf(stderr, "testshard: kept file '%s' is unreadable or larger than %zu bytes; left out\n",
                   path.c_str(), kMaxKeptFileBytes);
      continue;
    }
    store.Put(static_cast<uint8_t>(slot), std::vector<uint8_t>(bytes->begin(), bytes->end()));
    any = true;
  }
  return any;
}

bool SaveKeptFiles(const std::string& folder, const ServerFileStore& store) {
  platform::MakeFolders(folder);
  bool ok = true;
  for (const auto& [slot, bytes] : store.Files()) {
    const std::string path = SlotPath(folder, slot);
    if (!platform::AtomicWriteFile(path, std::span<const uint8_t>(bytes.data(), bytes.size()))) {
      std::fprintf(stderr, "testshard: cannot keep the file '%s': %s\n", path.c_str(), std::strerror(errno));
      ok = false;
    }
  }
  return ok;
}

}  // namespace testshard
