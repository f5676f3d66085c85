/*
 * Turns markup text into 5-5-5 colours, either by matching a built-in name or by parsing a number.
 * Both functions answer -1 for null or unrecognised text, a value none of the named colours has.
 */
#include "render/unicode_colors.h"

#include "core/unicode_text.h"

namespace {

struct NamedColour {
  const char* name;
  int32_t colour;
};

// The left column of the table, then the right one: the first name that begins the text wins.
constexpr NamedColour kColours[] = {
    {"BLACK", 0x0001},    {"RED", 0x7C00},      {"LIME", 0x03E0},     {"BLUE", 0x001F},      {"YELLOW", 0x7FE0},
    {"MAGENTA", 0x7C1F},  {"FUCHSIA", 0x7C1F},  {"CYAN", 0x03FF},     {"AQUA", 0x03FF},      {"WHITE", 0x7BDE},
    {"DARKRED", 0x3C00},  {"MAROON", 0x3C00},   {"GREEN", 0x01E0},    {"DARKGREEN", 0x0168}, {"DARKBLUE", 0x000F},
    {"NAVY", 0x000F},     {"DARKYELLOW", 0x3DE0}, {"OLIVE", 0x3DE0},  {"DARKMAGENTA", 0x3C0F}, {"PURPLE", 0x3C0F},
    {"DARKCYAN", 0x01EF}, {"TEAL", 0x01EF},     {"GRAY", 0x3DEF},     {"GREY", 0x3DEF},
};

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool BeginsWith(const char16_t* s, const char* name) {
  // A text shorter than the name stops at its terminator, so nothing beyond it is read.
  for (; *name; ++name, ++s)
    if (!*s || Upper(*s) != static_cast<char16_t>(*name)) return false;
  return true;
}

}  // namespace

int32_t UnicodeColorFromName(const char16_t* s) {
  if (!s) return -1;
  for (const NamedColour& c : kColours)
    if (BeginsWith(s, c.name)) return c.colour;
  return -1;
}

int32_t UnicodeParseColor(const char16_t* s) {
  if (!s) return -1;
  if (s[0] == u'#') {
    const uint32_t v = static_cast<uint32_t>(UnicodeHexAtoi(s + 1));
    // Keeps the top five bits of each 8-bit channel: "#FF8000" gives 31, 16 and 0, which is
    // 0x7E00.
    return static_cast<int32_t>(((v >> 19) & 31) << 10 | ((v >> 11) & 31) << 5 | ((v >> 3) & 31));
  }
  if (s[0] >= u'0' && s[0] <= u'9') return UnicodeAtoi(s);
  return -1;
}
