/*
 * Holds the named writers and runs them to fill an installation folder. Registering only stores a
 * function in the map; WriteInstallation later calls the stored ones in name order.
 */
#include "tools/sampledata/lib/installation.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace sampledata {
namespace {
std::map<std::string, FileWriter>& Writers() {
  // Built on first use, so registering from another file's static initialiser works too.
  static std::map<std::string, FileWriter> w;
  return w;
}
}  // namespace

bool WriteFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  std::filesystem::path path = std::filesystem::path(folder) / name;
  std::error_code ec;
  // An error here is left to the open below, which fails when the folder is missing. Names may
  // hold subfolders, as "music/intro.wve" does.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteText(const std::string& folder, const std::string& name, const std::string& text) {
  return WriteFile(folder, name, std::vector<uint8_t>(text.begin(), text.end()));
}

bool RegisterWriter(const std::string& name, FileWriter writer) {
  // A name used twice keeps the later writer.
  Writers()[name] = std::move(writer);
  return true;
}

bool WriteInstallation(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  bool ok = true;
  for (auto& [name, writer] : Writers()) {
    // A failure is reported and remembered, and the remaining writers still run.
    if (!writer(folder)) {
      std::fprintf(stderr, "sampledata: writing %s failed\n", name.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace sampledata
