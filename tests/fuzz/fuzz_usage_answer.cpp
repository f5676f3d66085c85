// The usage service's answer as the report client reads it: only a status line of three digits
// after "HTTP/" counts, and only 2xx means delivered.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/http_post.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int code = platform::HttpStatusOf(std::string_view(reinterpret_cast<const char*>(data), size));
  if (code < 0 || code > 999) __builtin_trap();
  if (code != 0 && (size < 9 || data[0] != 'H')) __builtin_trap();
  return 0;
}
