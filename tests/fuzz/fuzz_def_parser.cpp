// A ".def" file's text through the parser into a table, then a lookup of every id it names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "world/def_parser.h"
#include "world/def_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  DefTable table("fuzz.def");
  table.LoadText(text);
  for (std::string_view line : SplitDefLines(text)) {
    auto parsed = ParseDefLine(line);
    if (!parsed) continue;
    const DefEntry* e = table.FindEntry(parsed->id);
    if (!e) __builtin_trap();
    uint16_t alias = table.GetAlias(parsed->id, static_cast<uint32_t>(size));
    if (!e->alternatives.empty()) {
      bool found = false;
      for (uint16_t a : e->alternatives) found = found || a == alias;
      if (!found) __builtin_trap();
    }
  }
  return 0;
}
