/*
 * Decodes one character at a time, surrogate pairs included, and appends its bytes only if all of
 * them fit.
 */
#include "net/utf8_text.h"

#include <cstdint>

std::string Utf16ToUtf8Bounded(const char16_t* text, std::size_t count, std::size_t maxBytes) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    uint32_t c = text[i];
    // The bounds test comes before the look at the next unit. D83D DE00 joins to 0x1F600, and the
    // extra step skips the second half.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    char b[4];
    std::size_t n;
    if (c < 0x80) {
      b[0] = static_cast<char>(c);
      n = 1;
    } else if (c < 0x800) {
      b[0] = static_cast<char>(0xC0 | (c >> 6));
      b[1] = static_cast<char>(0x80 | (c & 0x3F));
      n = 2;
    } else if (c < 0x10000) {
      b[0] = static_cast<char>(0xE0 | (c >> 12));
      b[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      b[2] = static_cast<char>(0x80 | (c & 0x3F));
      n = 3;
    } else {
      b[0] = static_cast<char>(0xF0 | (c >> 18));
      b[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      b[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      b[3] = static_cast<char>(0x80 | (c & 0x3F));
      n = 4;
    }
    // Stops at the first character that does not fit; skipping it could let a shorter one in after
    // the gap.
    if (out.size() + n > maxBytes) break;
    out.append(b, n);
  }
  return out;
}
