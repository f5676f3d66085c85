/*
 * Loads a whole file into memory, looking up its name in a settable folder, and reports each
 * failure as an empty optional.
 */
#include "render/program_files.h"

#include <filesystem>
#include <fstream>

#include "core/ks_report.h"

namespace {
// A function-local static, so it is constructed on first use, even during another file's static
// initialisation.
std::string& Folder() {
  static std::string f;
  return f;
}
}  // namespace

void SetProgramFileFolder(const std::string& folder) { Folder() = folder; }

std::optional<std::vector<uint8_t>> ReadProgramFile(const std::string& name) {
  std::filesystem::path path = Folder().empty() ? std::filesystem::path(name) : std::filesystem::path(Folder()) / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  // Checked before the buffer is allocated; a file of exactly the cap is still read.
  if (static_cast<uint64_t>(size) > kProgramFileCap) {
    KSReport::warning("ReadProgramFile: \"%s\" is larger than %zu bytes; not read.\n", name.c_str(), kProgramFileCap);
    return std::nullopt;
  }
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // An empty file yields an empty vector, while a short read yields nothing.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}
