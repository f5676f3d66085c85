// The desktop file's reader on arbitrary bytes: every record it lists has a known type, and what it
// read writes back into no more bytes than it came from.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gump/desktop_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<DesktopFile> file = ParseDesktopFile(std::span<const uint8_t>(data, size));
  if (!file) {
    if (size >= 4) __builtin_trap();
    return 0;
  }
  for (const DesktopRecord& r : file->records)
    if (r.type > kDskLastType) __builtin_trap();
  const std::vector<uint8_t> back = BuildDesktopFile(*file);
  if (back.size() > size) __builtin_trap();
  // What was written reads back to the same records.
  const std::optional<DesktopFile> again = ParseDesktopFile(back);
  if (!again || again->records != file->records || again->cutShort) __builtin_trap();
  return 0;
}
