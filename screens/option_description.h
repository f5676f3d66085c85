#pragma once
// The options window's description: the numbered strings of the language section "options" read
// into ten tab titles and descriptions, the notice shown after Apply, and the option rows in order.
// A pure reader over a lookup of the entries, shared by the window and the fuzz target.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class OptionRowKind { Checkbox, Color, Hue, Radio, Unifont, Slider, Dummy };

struct OptionRowSpec {
  int tab = 0;
  OptionRowKind kind = OptionRowKind::Dummy;
  std::u16string label;
  std::u16string key;  // the directive's text after its first "%" (empty without one)
  // Radio rows: at most kMaxRadioChoices choices; slider rows: the range.
  std::vector<std::u16string> choices;
  int32_t minimum = 0, maximum = 0;
  // A slider whose range cannot move (maximum not above minimum, or digits too long to read).
  bool fixedSlider = false;
};

struct OptionDescription {
  static constexpr int kTabs = 10;
  static constexpr int kMaxRadioChoices = 12;
  std::u16string notice;
  std::array<std::u16string, kTabs> tabNames, tabDescriptions;
  std::vector<OptionRowSpec> rows;
};

// Entry n of the section, or null when the section has no such entry.
using OptionEntryLookup = std::function<const char16_t*(int32_t n)>;

// Reads the description: entry 0 the notice, then tab headers ("##", "#TABn", name, description)
// and rows (label, directive) up to "#END" (any case) or the first missing entry. An unknown
// directive, a missing entry, a row before any header or a bad tab number end the reading; the
// rows read so far stay.
OptionDescription ParseOptionDescription(const OptionEntryLookup& entry);

// The choices of a "#RADIO" directive ("[a|b|c]"), at most kMaxRadioChoices of them.
std::vector<std::u16string> ParseRadioChoices(const std::u16string& directive);
// The range of a "#SLIDER" directive ("[min-max]", decimal digits only); false when it cannot
// move (no readable range, maximum not above minimum).
bool ParseSliderRange(const std::u16string& directive, int32_t& minimum, int32_t& maximum);

// ASCII letters compared without case, other units exactly.
bool EqualsAsciiNoCase(const std::u16string& a, const char* b);
