/*
 * Turns the bytes into text lines and song numbers in one pass, carrying a pending line whose
 * colour and font directives adjust until a text line completes it. Changed defaults are written
 * back to the caller and so outlast the call.
 */
#include "screens/credits_file.h"

#include <algorithm>
#include <string_view>

#include "core/color_string.h"
#include "core/line_reader.h"

namespace {

constexpr std::string_view kFirstSeparators = " \t\n\r\f=";
constexpr std::string_view kSeparators = " \t\n\r\f";
constexpr int kLastFont = 2;

int32_t Decimal(std::string_view text) {
  int64_t v = 0;
  bool negative = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // The cap of 1 << 30 at each digit keeps the product within 64 bits and the result within 32.
  // "12x" gives 12, and text without digits gives 0.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = std::min<int64_t>(v * 10 + (text[i] - '0'), 1 << 30);
  return static_cast<int32_t>(negative ? -v : v);
}

int32_t Font(std::string_view text) { return std::clamp(Decimal(text), 0, kLastFont); }
int32_t Colour(std::string_view text) { return ParseColorString(std::string(text).c_str()) & 0xFFFF; }

}  // namespace

CreditsFile ParseCredits(std::span<const uint8_t> bytes, CreditsDefaults& defaults) {
  CreditsFile out;
  if (bytes.size() > kMaxCreditsFileBytes) bytes = bytes.first(kMaxCreditsFileBytes);
  CreditsLine pending{{}, defaults.colour, defaults.font};
  TextLineReader reader(bytes);
  std::string line;
  while (reader.Next(line)) {
    std::string_view rest = line;
    // The "!" must stand alone: "!color" is another token, so that line is shown as text.
    if (NextToken(rest, kFirstSeparators) != "!") {
      pending.text.assign(line.begin(), line.end());
      // Where char is signed, byte 0xE9 would arrive as 0xFFE9; this brings it back to 0x00E9.
      for (char16_t& c : pending.text) c = static_cast<char16_t>(static_cast<unsigned char>(c));
      out.lines.push_back(pending);
      pending = CreditsLine{{}, defaults.colour, defaults.font};
      continue;
    }
    for (std::string_view keyword = NextToken(rest, kSeparators); !keyword.empty(); keyword = NextToken(rest, kSeparators)) {
      const bool known = keyword == "color" || keyword == "defaultcolor" || keyword == "font" ||
                         keyword == "defaultfont" || keyword == "song";
      // Only the unknown word is skipped; the word after it is read as a keyword in turn.
      if (!known) continue;
      const std::string_view value = NextToken(rest, kSeparators);
      if (value.empty()) break;
      if (keyword == "color") pending.colour = Colour(value);
      if (keyword == "defaultcolor") pending.colour = defaults.colour = Colour(value);
      if (keyword == "font") pending.font = Font(value);
      if (keyword == "defaultfont") pending.font = defaults.font = Font(value);
      if (keyword == "song" && out.songs.size() < static_cast<std::size_t>(kMaxCreditsSongs))
        out.songs.push_back(Decimal(value));
    }
  }
  return out;
}
