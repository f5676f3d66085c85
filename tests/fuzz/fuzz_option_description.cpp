// The options description on arbitrary entries (the input split at NUL units into 16-bit
// entries): reading ends, rows keep their tab, radio choices and slider ranges their bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/option_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::u16string> entries(1);
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
    if (unit == 0)
      entries.emplace_back();
    else
      entries.back().push_back(unit);
  }
  const OptionDescription d = ParseOptionDescription([&](int32_t n) -> const char16_t* {
    return n >= 0 && static_cast<size_t>(n) < entries.size() ? entries[static_cast<size_t>(n)].c_str() : nullptr;
  });
  if (d.rows.size() > entries.size()) __builtin_trap();
  for (const OptionRowSpec& r : d.rows) {
    if (r.tab < 0 || r.tab >= OptionDescription::kTabs) __builtin_trap();
    if (r.choices.size() > static_cast<size_t>(OptionDescription::kMaxRadioChoices)) __builtin_trap();
    if (r.kind == OptionRowKind::Slider && !r.fixedSlider && r.maximum <= r.minimum) __builtin_trap();
    if (r.minimum < 0) __builtin_trap();
  }
  return 0;
}
