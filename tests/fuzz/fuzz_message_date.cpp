// The mail header helpers on any text: a date read into a broken-down time, and the part of a line
// between each delimiter and its closing character copied into buffers of every small size.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "core/message_date.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::tm t{};
  ParseMessageDate(&t, text.c_str());
  for (char delimiter : {'<', '(', '{', '[', '"', ':'})
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{16}}) {
      char out[16];
      CopyUntilChar(out, text.c_str(), delimiter, count);
    }
  return 0;
}
