#include "world/world_data_files.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {
std::string& Folder() {
  static std::string f = ".";
  return f;
}
std::filesystem::path PathOf(const std::string& name) { return std::filesystem::path(Folder()) / name; }
}  // namespace

void SetWorldDataFolder(const std::string& folder) { Folder() = folder.empty() ? "." : folder; }
const std::string& WorldDataFolder() { return Folder(); }

bool ReadWorldDataFile(const std::string& name, std::vector<uint8_t>& out, std::size_t maxBytes) {
  std::error_code ec;
  auto path = PathOf(name);
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > maxBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.resize(static_cast<std::size_t>(size));
  if (size && !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) return false;
  return true;
}

bool WriteWorldDataFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  auto path = PathOf(name);
  auto temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}
