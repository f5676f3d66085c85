// The sample's "options" section: ten tabs in the description the options window reads, with rows
// of every class (check boxes, colours, hues, sliders, radio groups, Unicode fonts) on real option
// keys, and the label rows of the macro tab (4) and the filter tab (9).
#include "tools/sampledata/lib/options_section.h"

#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/language_writers.h"

namespace sampledata {
namespace {

// Opens a tab with four entries: the "##" separator, the numbered tag, the name and the
// description. Rows carry no tab number and belong to a tab purely by position, so this call must
// come before the tab's own rows. The number is a single character.
void Tab(std::vector<std::u16string>& out, char16_t digit, const char16_t* name, const char16_t* about) {
  out.insert(out.end(), {u"##", std::u16string(u"#TAB") + digit, name, about});
}
// A row is always two entries, label then directive. A row that sets nothing still needs a
// directive, or the pairs after it would shift by one.
void Row(std::vector<std::u16string>& out, const char16_t* label, const char16_t* directive) {
  out.insert(out.end(), {label, directive});
}

}  // namespace

// Returns one flat list in which order is the only structure: an introductory sentence, the tabs
// with their rows, and the end mark.
std::vector<std::u16string> SampleOptionEntries() {
  std::vector<std::u16string> e = {u"Some of the changes take effect the next time Kestra Online starts."};
  Tab(e, u'0', u"General", u"How your character moves and what the client tells you.");
  Row(e, u"Always run", u"#CHECKBOX%AlwaysRun");
  Row(e, u"Show tooltips over buttons", u"#CHECKBOX%UseToolTips");
  // Directives name the control, then any arguments in brackets, then the option key after "%". A
  // slider's brackets hold its lowest and highest value.
  Row(e, u"Tooltip delay (milliseconds)", u"#SLIDER[0-3000]%ToolTipPreDelay");
  Row(e, u"Show the names of those who come into view", u"#CHECKBOX%ShowIncomingNames");
  Row(e, u"Offset new windows from one another", u"#CHECKBOX%OffsetGumps");
  Row(e, u"Show help text over objects", u"#CHECKBOX%PopupHelpEnabled");
  Tab(e, u'1', u"Sound", u"Sound effects and music.");
  Row(e, u"Play sound effects", u"#CHECKBOX%Sound");
  Row(e, u"Sound volume", u"#SLIDER[0-255]%SoundVol");
  Row(e, u"Play music", u"#CHECKBOX%Music");
  Row(e, u"Music volume", u"#SLIDER[0-255]%MusicVol");
  Row(e, u"Play combat music", u"#CHECKBOX%CombatMusic");
  Row(e, u"Footsteps", u"#CHECKBOX%Footsteps");
  Tab(e, u'2', u"Display", u"The screen and the world's look.");
  // A radio group lists its choices in the brackets, separated by "|".
  Row(e, u"Full screen size", u"#RADIO[640x480|800x600|1024x768]%FullScreenRes");
  Row(e, u"Coloured lights", u"#CHECKBOX%ColoredLighting");
  Row(e, u"Dark nights", u"#CHECKBOX%DarkNights");
  Row(e, u"Leave the roofs of trees", u"#CHECKBOX%TreeCanopies");
  Tab(e, u'3', u"Chat", u"The chat window's colours and font.");
  Row(e, u"Chat text colour", u"#COLOR%ChatColorText");
  Row(e, u"Chat name colour", u"#COLOR%ChatColorName");
  Row(e, u"Chat font", u"#UNIFONT%ChatFontNumber");
  Tab(e, u'4', u"Macros", u"Keys that speak, walk and act for you.");
  // These rows supply label texts only, so their directive carries no option key.
  for (const char16_t* label : {u"Key", u"with", u"Shift", u"Alt", u"Ctrl", u"Actions"}) Row(e, label, u"#DUMMY");
  Tab(e, u'5', u"Highlights", u"The colours that mark others.");
  Row(e, u"Friends", u"#HUE%HighlightColorFriend");
  Row(e, u"Enemies", u"#HUE%HighlightColorEnemy");
  Row(e, u"Party messages", u"#HUE%PartyMessageColor");
  Row(e, u"Text over heads", u"#UNIFONT%BarkFontNumber");
  Tab(e, u'6', u"Language", u"The language of the client's texts.");
  Row(e, u"Language", u"#RADIO[English|Deutsch]%Language");
  Tab(e, u'7', u"Safety", u"Questions before harm.");
  Row(e, u"Ask before a criminal act", u"#CHECKBOX%NotorietyQuery");
  Row(e, u"Hold Shift for context menus", u"#CHECKBOX%ShiftForContext");
  Tab(e, u'8', u"Reports", u"What the client writes down.");
  Row(e, u"Keep a journal file", u"#CHECKBOX%SaveJournal");
  Row(e, u"Report statistics", u"#CHECKBOX%StatReport");
  // The value counts tenths, so the range 1 to 10 stands for changes of 0.1 to 1.0.
  Row(e, u"Skill change to report (tenths)", u"#SLIDER[1-10]%SkillReportDiff");
  Tab(e, u'9', u"Filters", u"Words and people you would rather not hear.");
  for (const char16_t* label : {u"Filter bad words", u"Ignore", u"Lock the filters", u"Change password"})
    Row(e, label, u"#DUMMY");
  // Closes the list, so further tabs and rows belong above this line.
  e.push_back(u"#END");
  return e;
}

void RegisterOptionsSectionWriter() {
  // Registering writes nothing by itself: the entries are built and the file written when the
  // callback runs, and WriteFile's result goes back to its caller. The registered name uses a
  // backslash, the file path a forward slash.
  RegisterWriter("language\\options", [](const std::string& folder) {
    SectionContent s;
    s.name = "options";
    s.strings = SampleOptionEntries();
    return WriteFile(folder, "language/options.enu", BuildLanguageSection(s));
  });
}

}  // namespace sampledata
