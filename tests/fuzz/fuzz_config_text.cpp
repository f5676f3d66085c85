// The text configuration parser and the shared line reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/config.h"
#include "core/config_file.h"
#include "core/line_reader.h"
#include "core/saved_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const ConfigLine& line : ParseConfigText(text)) {
    if (line.nextStart > size || line.lineStart > line.nextStart) __builtin_trap();
    IsNumericAddress(line.value.c_str());
  }
  TextLineReader reader(text);
  std::string l;
  while (reader.Next(l)) {
    if (l.size() > kMaxLineLength) __builtin_trap();
    IsSavedOptionLine(l);
  }
  return 0;
}
