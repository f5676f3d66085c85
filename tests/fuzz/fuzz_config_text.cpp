// The text configuration parser, the shared line reader, the colour strings and the folder names
// made of account and shard names, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/char_folders.h"
#include "core/color_string.h"
#include "core/config.h"
#include "core/config_file.h"
#include "core/line_reader.h"
#include "core/saved_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const ConfigLine& line : ParseConfigText(text)) {
    if (line.nextStart > size || line.lineStart > line.nextStart) __builtin_trap();
    IsNumericAddress(line.value.c_str());
    ParseColorString(line.value.c_str());
    // A folder name never climbs out of its folder nor names a hidden one.
    const std::string folder = MakeSafePathComponent(line.value);
    if (folder.empty() || folder[0] == '.' || folder.find_first_of("/\\") != std::string::npos ||
        folder.find("..") != std::string::npos)
      __builtin_trap();
    for (char c : folder)
      if (static_cast<unsigned char>(c) < 32 || c == 127) __builtin_trap();
  }
  TextLineReader reader(text);
  std::string l;
  while (reader.Next(l)) {
    if (l.size() > kMaxLineLength) __builtin_trap();
    IsSavedOptionLine(l);
  }
  return 0;
}
