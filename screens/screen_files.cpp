/*
 * Collects a file in chunks of 8192 bytes until a read returns nothing or the cap is reached.
 */
#include "screens/screen_files.h"

#include "core/file_manager.h"
#include "core/ks_report.h"

std::optional<std::vector<uint8_t>> ReadScreenFile(const char* name, std::size_t cap) {
  FILE* f = FileManager::open(name, "rb");
  if (!f) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t buffer[8192];
  for (;;) {
    const std::size_t n = FileManager::read(buffer, 1, sizeof buffer, f);
    if (n == 0) break;
    // With a cap of 10000, a second full chunk adds only 1808 bytes. A file of exactly the cap
    // gives no warning.
    if (bytes.size() + n > cap) {
      bytes.insert(bytes.end(), buffer, buffer + (cap - bytes.size()));
      KSReport::warning("ReadScreenFile: '%s' is larger than %zu bytes; the rest is not read.\n", name, cap);
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  FileManager::close(f);
  return bytes;
}
