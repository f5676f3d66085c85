// UTF-8 decoding of arbitrary bytes, in both the terminated and the bounded form, and the encode
// and decode round trip of whatever came out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/unicode_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);

  // The bounded form reads exactly the given bytes, no terminator needed.
  std::vector<char16_t> bounded(size + 1);
  const int32_t units = Utf8ToUnicodeBounded(bounded.data(), static_cast<int32_t>(bounded.size()), bytes, size);
  if (units < 0 || static_cast<size_t>(units) > size || bounded[static_cast<size_t>(units)] != 0) std::abort();

  // The terminated form on the same bytes, with a terminator after them.
  std::vector<char> terminated(bytes, bytes + size);
  terminated.push_back(0);
  std::vector<char16_t> decoded(size + 1);
  const int32_t count = Utf8ToUnicode(decoded.data(), terminated.data(), static_cast<int32_t>(decoded.size()));
  if (count != units || std::memcmp(decoded.data(), bounded.data(), static_cast<size_t>(units) * 2) != 0) std::abort();

  // Every 16-bit text encodes and decodes back to itself, given room.
  std::vector<char> utf8(static_cast<size_t>(units) * 3 + 1);
  const int32_t written = UnicodeToUtf8(utf8.data(), decoded.data(), static_cast<int32_t>(utf8.size()));
  if (utf8[static_cast<size_t>(written)] != 0) std::abort();
  std::vector<char16_t> back(static_cast<size_t>(units) + 1);
  const int32_t again = Utf8ToUnicode(back.data(), utf8.data(), static_cast<int32_t>(back.size()));
  if (again != units || std::memcmp(back.data(), decoded.data(), static_cast<size_t>(units) * 2) != 0) std::abort();

  // A short destination: always terminated within its size.
  if (size > 0) {
    const int32_t small = static_cast<int32_t>(data[0] % 8);
    std::vector<char> tiny(static_cast<size_t>(small) + 1, 0x5A);
    const int32_t n = UnicodeToUtf8(tiny.data(), decoded.data(), small);
    if (small > 0 && (n >= small || tiny[static_cast<size_t>(n)] != 0)) std::abort();
    if (tiny[static_cast<size_t>(small)] != 0x5A) std::abort();
  }
  return 0;
}
