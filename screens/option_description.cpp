/*
 * Turns numbered strings into tab titles and option rows. ParseOptionDescription walks the entries
 * with one index, stepping four entries for a tab header and two for a row, and files each row
 * under the latest header. The helpers recognise a directive's kind and read its choices or range.
 * Reading stops at the first entry that does not fit, and what was gathered until then is
 * returned.
 */
#include "screens/option_description.h"

namespace {

constexpr int kMaxDigits = 9;  // a range number of more digits is not read

char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// Case counts here, unlike in EqualsAsciiNoCase: "#end" closes the description, but "#checkbox" is
// not recognised as a directive.
bool StartsWith(const std::u16string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= text.size() || text[i] != static_cast<char16_t>(static_cast<unsigned char>(prefix[i]))) return false;
  return true;
}

// The tab number of a "#TABn" entry: the fifth unit's code c gives c - 48 up to 64 and c - 55 above
// it; -1 when that is not 0 to 9.
int TabNumber(const std::u16string& header) {
  if (header.size() < 5) return -1;
  const int c = header[4];
  // '7' is 55 and gives 7, while 'A' is 65 and gives 10, already past the last tab. So only the
  // digits pass, and what follows the fifth unit is ignored: "#TAB12" is tab 1.
  const int n = c <= 64 ? c - 48 : c - 55;
  return n >= 0 && n < OptionDescription::kTabs ? n : -1;
}

// A run of decimal digits from at: its value, or -1 when it is longer than kMaxDigits. An empty run
// reads as 0.
int64_t ReadDigits(const std::u16string& text, std::size_t& at) {
  int64_t value = 0;
  int digits = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    // Nine digits reach at most 999999999, which fits an int32_t. The rest of a longer run is
    // skipped, so the position still ends behind it.
    if (++digits > kMaxDigits) {
      while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') ++at;
      return -1;
    }
    value = value * 10 + (text[at] - u'0');
  }
  return value;
}

bool KindOf(const std::u16string& directive, OptionRowKind& kind) {
  struct Name {
    const char* prefix;
    OptionRowKind kind;
  };
  static constexpr Name kNames[] = {
      {"#CHECKBOX", OptionRowKind::Checkbox}, {"#COLOR", OptionRowKind::Color},     {"#HUE", OptionRowKind::Hue},
      {"#RADIO", OptionRowKind::Radio},       {"#UNIFONT", OptionRowKind::Unifont}, {"#SLIDER", OptionRowKind::Slider},
      {"#DUMMY", OptionRowKind::Dummy},
  };
  for (const Name& n : kNames)
    if (StartsWith(directive, n.prefix)) {
      kind = n.kind;
      return true;
    }
  return false;
}

}  // namespace

bool EqualsAsciiNoCase(const std::u16string& a, const char* b) {
  std::size_t i = 0;
  for (; b[i]; ++i)
    if (i >= a.size() || FoldAscii(a[i]) != FoldAscii(static_cast<char16_t>(static_cast<unsigned char>(b[i]))))
      return false;
  // The loop has matched all of b, so equal lengths are what separates a full match from a mere
  // prefix.
  return i == a.size();
}

// "[a|b|c]" gives a, b and c. "[a||b]" keeps an empty choice in the middle, "[a|]" gives only a,
// and without a closing bracket the text is read to its end.
std::vector<std::u16string> ParseRadioChoices(const std::u16string& directive) {
  std::vector<std::u16string> choices;
  std::size_t at = directive.find(u'[');
  if (at == std::u16string::npos) return choices;
  ++at;
  while (at < directive.size() && directive[at] != u']') {
    std::u16string choice;
    while (at < directive.size() && directive[at] != u'|' && directive[at] != u']') choice.push_back(directive[at++]);
    // Choices beyond the limit are still read but dropped, so the loop goes on to the closing
    // bracket.
    if (choices.size() < static_cast<std::size_t>(OptionDescription::kMaxRadioChoices)) choices.push_back(choice);
    if (at < directive.size() && directive[at] == u'|') ++at;
  }
  return choices;
}

bool ParseSliderRange(const std::u16string& directive, int32_t& minimum, int32_t& maximum) {
  minimum = maximum = 0;
  std::size_t at = directive.find(u'[');
  if (at == std::u16string::npos) return false;
  ++at;
  const int64_t low = ReadDigits(directive, at);
  if (low < 0) return false;
  // Both ends take the low value at once, so a failure further on leaves a range of one value:
  // "[5]" returns false with 5 and 5.
  minimum = maximum = static_cast<int32_t>(low);
  const std::size_t dash = directive.find(u'-', at);
  if (dash == std::u16string::npos) return false;
  at = dash + 1;
  const int64_t high = ReadDigits(directive, at);
  // This also catches the -1 of a number with too many digits, since low is at least 0 here.
  if (high <= low) return false;
  maximum = static_cast<int32_t>(high);
  return true;
}

OptionDescription ParseOptionDescription(const OptionEntryLookup& entry) {
  OptionDescription d;
  const char16_t* notice = entry(0);
  if (!notice) return d;
  d.notice = notice;
  int currentTab = -1;
  for (int32_t n = 1; n > 0;) {
    const char16_t* e = entry(n);
    if (!e) break;
    const std::u16string text(e);
    if (EqualsAsciiNoCase(text, "#END")) break;
    if (EqualsAsciiNoCase(text, "##")) {
      const char16_t* header = entry(n + 1);
      if (!header || !StartsWith(header, "#TAB")) break;
      const int tab = TabNumber(header);
      const char16_t* name = entry(n + 2);
      const char16_t* description = entry(n + 3);
      // All parts are checked before any is stored, so an incomplete header leaves the tab
      // untouched.
      if (tab < 0 || !name || !description) break;
      d.tabNames[tab] = name;
      d.tabDescriptions[tab] = description;
      currentTab = tab;
      // Marker, header, name and description make four entries: a header starting at entry 1 puts
      // the next item at entry 5.
      n += 4;
      continue;
    }
    // A row needs a tab to belong to, so one that comes before the first header ends the reading.
    if (currentTab < 0) break;
    const char16_t* directiveText = entry(n + 1);
    if (!directiveText) break;
    const std::u16string directive(directiveText);
    OptionRowSpec row;
    if (!KindOf(directive, row.kind)) break;
    row.tab = currentTab;
    row.label = text;
    const std::size_t percent = directive.find(u'%');
    // "#CHECKBOX%name" gives the key "name". Later percent signs stay part of the key.
    if (percent != std::u16string::npos) row.key = directive.substr(percent + 1);
    if (row.kind == OptionRowKind::Radio) row.choices = ParseRadioChoices(directive);
    if (row.kind == OptionRowKind::Slider) row.fixedSlider = !ParseSliderRange(directive, row.minimum, row.maximum);
    d.rows.push_back(std::move(row));
    n += 2;
  }
  return d;
}
