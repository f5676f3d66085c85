#include "tools/testshard/lib/server_file_folder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace testshard {
namespace {

std::string SlotPath(const std::string& folder, int slot) { return folder + "/slot-" + std::to_string(slot); }

}  // namespace

bool LoadKeptFiles(const std::string& folder, ServerFileStore& store) {
  bool any = false;
  for (int slot = 0; slot < 256; ++slot) {
    const std::string path = SlotPath(folder, slot);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxKeptFileBytes) {
      std::fprintf(stderr, "testshard: kept file '%s' is unreadable or larger than %zu bytes; left out\n",
                   path.c_str(), kMaxKeptFileBytes);
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) continue;
    store.Put(static_cast<uint8_t>(slot), std::move(bytes));
    any = true;
  }
  return any;
}

bool SaveKeptFiles(const std::string& folder, const ServerFileStore& store) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  bool ok = true;
  for (const auto& [slot, bytes] : store.Files()) {
    const std::string path = SlotPath(folder, slot), temporary = path + ".new";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::fprintf(stderr, "testshard: cannot write the kept file '%s'\n", temporary.c_str());
        ok = false;
        continue;
      }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
      std::fprintf(stderr, "testshard: cannot keep the file '%s': %s\n", path.c_str(), error.message().c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace testshard
