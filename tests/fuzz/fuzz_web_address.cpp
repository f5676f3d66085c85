// The check of addresses for the browser: what it accepts is an http or https address of at
// most 2,048 bytes holding no blank, quote, control byte or byte above 7 bits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/web_address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view address(reinterpret_cast<const char*>(data), size);
  if (!IsOpenableWebAddress(address)) return 0;
  if (size > kMaxWebAddressBytes || size < 8) __builtin_trap();
  if ((data[0] | 0x20) != 'h' || address.find("://") == std::string_view::npos) __builtin_trap();
  for (uint8_t c : address)
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`') __builtin_trap();
  return 0;
}
