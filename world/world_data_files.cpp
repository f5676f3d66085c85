/*
 * Reads and rewrites whole data files through FileManager, refusing to load one above the caller's
 * size cap.
 */
#include "world/world_data_files.h"

#include <filesystem>
#include <system_error>

#include "core/file_manager.h"

bool ReadWorldDataFile(const std::string& name, std::vector<uint8_t>& out, std::size_t maxBytes) {
  std::optional<std::string> path = FileManager::findFile(name.c_str());
  if (!path) return false;
  std::error_code ec;
  auto size = std::filesystem::file_size(*path, ec);
  if (ec || size > maxBytes) return false;
  if (FileManager::load(name.c_str(), out, true) <= 0) return false;
  // The cap is checked again on the loaded bytes, since the file may have grown after file_size.
  return out.size() <= maxBytes;
}

bool WriteWorldDataFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  return FileManager::writeFileAtomically(name.c_str(), bytes);
}
