/*
 * Turns layout text into commands in one forward pass: ReadGumpLayout cuts out a braced stretch,
 * NextLowerWord splits off the keyword, the table says how many numbers must follow, and
 * ReadNumber takes them one by one from a moving offset. A command that fails a step is dropped
 * and the scan resumes after its closing brace. The name and count lookups search the same table,
 * so they agree with the reader.
 */
#include "windows/gump_layout.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "windows/typed_commands.h"

namespace {

struct KeywordRow {
  const char* name;
  GumpKeyword keyword;
  // How many numbers the reader demands; it must not exceed GumpCommand::kMaxNumbers, the size of
  // the array they are stored in.
  int numbers;
};

// In the order the keywords are compared.
constexpr KeywordRow kKeywords[] = {
    {"page", GumpKeyword::Page, 1},
    {"nodispose", GumpKeyword::NoDispose, 0},
    {"nomove", GumpKeyword::NoMove, 0},
    {"noclose", GumpKeyword::NoClose, 0},
    {"group", GumpKeyword::Group, 1},
    {"gumppic", GumpKeyword::GumpPic, 3},
    {"tilepic", GumpKeyword::TilePic, 3},
    {"text", GumpKeyword::Text, 4},
    {"croppedtext", GumpKeyword::CroppedText, 6},
    {"textentry", GumpKeyword::TextEntry, 7},
    {"radio", GumpKeyword::Radio, 6},
    {"button", GumpKeyword::Button, 7},
    {"checkbox", GumpKeyword::CheckBox, 6},
    {"resizepic", GumpKeyword::ResizePic, 5},
    {"htmlgump", GumpKeyword::HtmlGump, 7},
    {"xmfhtmlgump", GumpKeyword::XmfHtmlGump, 7},
    {"xmfhtmlgumpcolor", GumpKeyword::XmfHtmlGumpColor, 8},
    {"checkertrans", GumpKeyword::CheckerTrans, 4},
    {"gumppictiled", GumpKeyword::GumpPicTiled, 5},
};

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A signed decimal number at `at` (white space before it skipped), kept within 32 bits; false when
// there is none.
bool ReadNumber(std::string_view s, std::size_t& at, int32_t& out) {
  std::size_t i = at;
  while (i < s.size() && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // On failure neither at nor out has been changed.
  if (i >= s.size() || !IsDigit(s[i])) return false;
  int64_t v = 0;
  // One above the largest int32_t, so that -2147483648 can still be reached after negation.
  // Capping at each digit also keeps v * 10 far from overflowing 64 bits, however long the number
  // is.
  constexpr int64_t kCap = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  for (; i < s.size() && IsDigit(s[i]); ++i) v = std::min<int64_t>(v * 10 + (s[i] - '0'), kCap);
  if (negative) v = -v;
  out = static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  at = i;
  return true;
}

// atoi's reading: the leading number, or 0.
int32_t LeadingNumber(std::string_view s) {
  std::size_t at = 0;
  int32_t v = 0;
  return ReadNumber(s, at, v) ? v : 0;
}

}  // namespace

const char* GumpKeywordName(GumpKeyword keyword) {
  for (const KeywordRow& k : kKeywords)
    if (k.keyword == keyword) return k.name;
  return "";
}

int GumpKeywordNumbers(GumpKeyword keyword) {
  for (const KeywordRow& k : kKeywords)
    if (k.keyword == keyword) return k.numbers;
  return 0;
}

std::vector<GumpCommand> ReadGumpLayout(std::string_view layout) {
  std::vector<GumpCommand> out;
  std::size_t i = 0;
  const std::size_t n = layout.size();
  while (i < n) {
    const std::size_t open = layout.find('{', i);
    if (open == std::string_view::npos) break;
    std::size_t start = open + 1;
    while (start < n && IsSpace(layout[start])) ++start;
    std::size_t close = layout.find('}', start);
    // An unclosed last command runs to the end of the text.
    if (close == std::string_view::npos) close = n;
    // The scan position moves on before any continue below, so a dropped command cannot be read
    // again.
    i = close < n ? close + 1 : n;
    std::size_t end = close;
    while (end > start && IsSpace(layout[end - 1])) --end;
    if (end - start > kGumpCommandLimit) continue;
    const std::string command(layout.substr(start, end - start));

    std::string word;
    const std::size_t rest = NextLowerWord(command, 0, word);
    const KeywordRow* row = nullptr;
    for (const KeywordRow& k : kKeywords)
      if (word == k.name) {
        row = &k;
        break;
      }
    if (!row) continue;
    GumpCommand c;
    c.keyword = row->keyword;
    const std::string_view numbers = std::string_view(command).substr(std::min(rest, command.size()));
    // These two accept a missing number as 0: "{ page }" selects page 0 instead of being dropped.
    if (row->keyword == GumpKeyword::Page || row->keyword == GumpKeyword::Group) {
      c.n[0] = LeadingNumber(numbers);
    } else {
      std::size_t at = 0;
      bool complete = true;
      // Reading stops at the first missing number; numbers beyond the row's count are ignored.
      for (int k = 0; k < row->numbers && complete; ++k) complete = ReadNumber(numbers, at, c.n[static_cast<std::size_t>(k)]);
      if (!complete) continue;
    }
    out.push_back(c);
  }
  return out;
}
