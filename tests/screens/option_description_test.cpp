// The options description read into tabs and rows: each case is a list of section entries and the
// rows (tab, kind, key and extras) and tabs it must give, with where reading stops.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screens/option_description.h"

namespace {

// Cuts each UTF-16 unit down to one char, which keeps the text only for ASCII, as all the entries
// dumped here are.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

const char* KindName(OptionRowKind k) {
  switch (k) {
    case OptionRowKind::Checkbox: return "check";
    case OptionRowKind::Color: return "colour";
    case OptionRowKind::Hue: return "hue";
    case OptionRowKind::Radio: return "radio";
    case OptionRowKind::Unifont: return "font";
    case OptionRowKind::Slider: return "slider";
    case OptionRowKind::Dummy: return "dummy";
  }
  // Reached only by a value outside the enumeration, since the switch returns for each kind it
  // lists.
  return "?";
}

// "tab:kind:label:key" per row, with "[a|b]" choices or "<min-max>" ("<fixed min>") after it.
std::vector<std::string> Dump(const OptionDescription& d) {
  std::vector<std::string> out;
  for (const OptionRowSpec& r : d.rows) {
    std::string s = std::to_string(r.tab) + ":" + KindName(r.kind) + ":" + Narrow(r.label) + ":" + Narrow(r.key);
    if (r.kind == OptionRowKind::Radio) {
      s += "[";
      // The separator goes before each choice but the first, so empty choices stay visible. The
      // entry [|x|] dumps as [|x], meaning two choices, an empty one and x; a third, empty choice
      // at the end would have given [|x|].
      for (std::size_t i = 0; i < r.choices.size(); ++i) s += (i ? "|" : "") + Narrow(r.choices[i]);
      s += "]";
    }
    // A fixed slider shows its minimum alone, because its maximum has no effect on the test. The
    // range 9-2 thus appears as <fixed 9>, and a missing range as <fixed 0>.
    if (r.kind == OptionRowKind::Slider)
      s += r.fixedSlider ? "<fixed " + std::to_string(r.minimum) + ">"
                         : "<" + std::to_string(r.minimum) + "-" + std::to_string(r.maximum) + ">";
    out.push_back(s);
  }
  return out;
}

// Stands in for the language section: the reader asks for entries by number and gets null outside
// the list, which is how it learns of the end. The range is checked before the cast, as a negative
// number would turn into a huge index. The pointers handed out stay valid because the entries
// outlive the call.
OptionDescription Parse(const std::vector<std::u16string>& entries) {
  return ParseOptionDescription([&](int32_t n) -> const char16_t* {
    return n >= 0 && n < static_cast<int32_t>(entries.size()) ? entries[static_cast<std::size_t>(n)].c_str() : nullptr;
  });
}

// A fault keeps the rows read before it and drops everything after. Many cases therefore place a
// good row A before the fault and a good row B behind it, and expect A only.
TEST(OptionDescriptionTest, EntriesBecomeTabsAndRowsUntilTheEndOrTheFirstFault) {
  // Entry 0 is the notice, and a header takes the next four entries: the marker, the tab
  // directive, the name and the description. After that come pairs of label and directive, so each
  // case starts with its first label in tab 0.
  const std::vector<std::u16string> head = {u"notice", u"##", u"#TAB0", u"General", u"about"};
  struct Case {
    const char* what;
    std::vector<std::u16string> more;  // after the first header
    std::vector<std::string> rows;
  };
  // One choice more than a row keeps: a to l stay and m is dropped, while the key after the
  // bracket is still read.
  const std::u16string thirteen = u"#RADIO[a|b|c|d|e|f|g|h|i|j|k|l|m]%Mode";
  const Case cases[] = {
      {"every row class",
       {u"Run", u"#CHECKBOX%AlwaysRun", u"Tint", u"#COLOR%ChatColorText", u"Friend", u"#HUE%HighlightColorFriend",
        u"Mode", u"#RADIO[640x480|800x600]%FullScreenRes", u"Font", u"#UNIFONT%ChatFontNumber", u"Volume",
        u"#SLIDER[0-255]%SoundVol", u"Label", u"#DUMMY"},
       {"0:check:Run:AlwaysRun", "0:colour:Tint:ChatColorText", "0:hue:Friend:HighlightColorFriend",
        "0:radio:Mode:FullScreenRes[640x480|800x600]", "0:font:Font:ChatFontNumber",
        "0:slider:Volume:SoundVol<0-255>", "0:dummy:Label:"}},
      {"a second header moves the rows", {u"A", u"#DUMMY", u"##", u"#TAB7", u"Seven", u"d", u"B", u"#DUMMY"},
       {"0:dummy:A:", "7:dummy:B:"}},
      {"the end marker in any case", {u"A", u"#DUMMY", u"#end", u"B", u"#DUMMY"}, {"0:dummy:A:"}},
      {"a tab directive in lower case ends at its header", {u"A", u"#DUMMY", u"##", u"#tab1", u"x", u"y", u"B", u"#DUMMY"},
       {"0:dummy:A:"}},
      {"a letter after #TAB ends", {u"A", u"#DUMMY", u"##", u"#TABA", u"x", u"y", u"B", u"#DUMMY"}, {"0:dummy:A:"}},
      {"a header without its description ends", {u"A", u"#DUMMY", u"##", u"#TAB2", u"x"}, {"0:dummy:A:"}},
      {"an unknown directive ends", {u"A", u"#DUMMY", u"B", u"#BUTTON%x", u"C", u"#DUMMY"}, {"0:dummy:A:"}},
      {"a lower-case directive is unknown", {u"A", u"#checkbox%AlwaysRun"}, {}},
      {"a missing directive ends", {u"A"}, {}},
      {"no percent gives an empty key", {u"A", u"#CHECKBOX"}, {"0:check:A:"}},
      {"the key is everything after the first percent", {u"A", u"#SLIDER[1-9]%a%b"}, {"0:slider:A:a%b<1-9>"}},
      {"thirteen radio choices keep twelve", {u"A", thirteen},
       {"0:radio:A:Mode[a|b|c|d|e|f|g|h|i|j|k|l]"}},
      {"a radio without brackets has no choices", {u"A", u"#RADIO%Mode"}, {"0:radio:A:Mode[]"}},
      {"empty choices count", {u"A", u"#RADIO[|x|]%M"}, {"0:radio:A:M[|x]"}},
      {"an equal range cannot move", {u"A", u"#SLIDER[5-5]%SoundVol"}, {"0:slider:A:SoundVol<fixed 5>"}},
      {"a falling range cannot move", {u"A", u"#SLIDER[9-2]%SoundVol"}, {"0:slider:A:SoundVol<fixed 9>"}},
      {"overlong digits cannot move", {u"A", u"#SLIDER[0-99999999999]%SoundVol"}, {"0:slider:A:SoundVol<fixed 0>"}},
      {"no range at all", {u"A", u"#SLIDER%SoundVol"}, {"0:slider:A:SoundVol<fixed 0>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::u16string> entries = head;
    entries.insert(entries.end(), c.more.begin(), c.more.end());
    // Compares the whole list, so a missing, extra or misplaced row fails as well as a wrong one.
    EXPECT_EQ(Dump(Parse(entries)), c.rows);
  }
}

TEST(OptionDescriptionTest, HeadersFillTheirTabsAndARowBeforeAnyHeaderEndsTheReading) {
  // The tabs come out of order, 9 before 0, and the first has no rows, so a header must be filed
  // under its own number and not under its position.
  const OptionDescription d = Parse({u"Restart to see it.", u"##", u"#TAB9", u"Filters", u"words", u"##", u"#TAB0",
                                     u"General", u"all", u"A", u"#DUMMY"});
  EXPECT_EQ(d.notice, u"Restart to see it.");
  EXPECT_EQ(d.tabNames[9], u"Filters");
  EXPECT_EQ(d.tabDescriptions[0], u"all");
  EXPECT_EQ(d.rows.size(), 1u);
  // The entry after the notice is a label where a header must stand, so reading ends before any
  // row is made.
  EXPECT_TRUE(Parse({u"n", u"A", u"#DUMMY"}).rows.empty());
  // With no entries at all, even the notice comes back null from the source and has to end up
  // empty.
  EXPECT_TRUE(Parse({}).notice.empty());
}

}  // namespace
