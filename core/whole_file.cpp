/*
 * Reads and replaces files whole, turning backslashes in names into slashes before opening.
 * Loading reports every failure as an empty result, while rewriting leaves the old file in place
 * until a complete temporary is ready to be renamed over it.
 */
#include "core/whole_file.h"

#include <cstdio>
#include <filesystem>

#include "core/ks_report.h"

namespace {
std::string LocalPath(const std::string& name) {
  std::string p = name;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}
}  // namespace

std::vector<uint8_t> LoadWholeFile(const std::string& name) {
  std::vector<uint8_t> bytes;
  std::FILE* f = std::fopen(LocalPath(name).c_str(), "rb");
  if (!f) return bytes;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long n = std::ftell(f);
    if (n > 0 && static_cast<unsigned long>(n) <= kWholeFileCap && std::fseek(f, 0, SEEK_SET) == 0) {
      bytes.resize(static_cast<std::size_t>(n));
      // A short read yields nothing, so callers don't receive a truncated file.
      if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
    } else if (n > 0) {
      KSReport::warning("LoadWholeFile: '%s' is %ld bytes, larger than the cap; not read.\n", name.c_str(), n);
    }
  }
  std::fclose(f);
  return bytes;
}

bool RewriteWholeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::string path = LocalPath(name);
  std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  // An empty vector may have a null data pointer, so fwrite is skipped and an empty file results.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing flushes buffered bytes and can fail even after a good fwrite. It comes first in the
  // expression so that the file is closed either way, and before the rename.
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}
