/*
 * Packs colours into 15 bits and reads them from text. A packed colour is 0 to 32767, so a
 * negative result of ParseColorString can only be a number given directly.
 */
#include "core/color_string.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>

// 255, 128, 8 becomes 31, 16, 1 and packs to 32257.
uint16_t RGBTo16(int red, int green, int blue) {
  return static_cast<uint16_t>(((red & 0xFF) >> 3) << 10 | ((green & 0xFF) >> 3) << 5 | ((blue & 0xFF) >> 3));
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}
}  // namespace

int32_t ParseColorString(const char* text) {
  if (!text) return 0;
  if (text[0] == '#') {
    int v[6] = {};
    // A missing digit ends the text: the digits after it count as 0 too.
    bool ended = false;
    for (std::size_t i = 0; i < 6; ++i) {
      // Once ended is set, text is not read further, which keeps short strings such as "#12" in
      // bounds.
      if (!ended && text[i + 1] == 0) ended = true;
      v[i] = ended ? 0 : HexDigit(text[i + 1]);
    }
    return RGBTo16(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
  }
  long long n = std::strtoll(text, nullptr, 10);
  if (text[0] == '-') return static_cast<int32_t>(std::clamp<long long>(n, INT32_MIN, 0));
  // "16711680" is 0xFF0000 and gives 31744.
  uint32_t u = static_cast<uint32_t>(n);
  return RGBTo16(static_cast<int>((u >> 16) & 255), static_cast<int>((u >> 8) & 255), static_cast<int>(u & 255));
}
