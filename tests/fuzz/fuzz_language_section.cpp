// Language sections and the language-code list parsed from arbitrary bytes, and every string and
// frame looked up.
#include <cstddef>
#include <cstdint>

#include "core/language_codes.h"
#include "core/language_section.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LanguageSection section;
  if (section.loadFromBytes(data, size, "fuzz")) {
    for (int32_t i = -1; i <= section.getStringCount(); ++i) section.getStr(i, true);
    for (const auto& k : section.keys())
      for (int32_t n : k.numbers) section.getStr(n, true);
    int32_t index;
    if (!section.frames().empty()) section.getStrForFrame(section.frames().front().first, &index);
  }
  ParseLanguageCodes(data, size, "fuzz");
  return 0;
}
