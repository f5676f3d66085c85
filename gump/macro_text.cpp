/*
 * Turns an action's text into a MacroAction and back through shared name tables. ParseMacroAction
 * splits the line into words, finds the type by its keyword and reads the rest as that type needs:
 * free text, a position in a name list, or a hand. FormatMacroAction makes the same choices in
 * reverse. Skill and spell names are passed in; CurrentMacroArgumentNames collects them from the
 * skill table and the list SetMacroSpellNames stored.
 */
#include "gump/macro_text.h"

#include <utility>

#include "world/skill_names.h"

// The position is the action type, so the order must follow MacroActionType; the blank at 0 puts
// Say at 1. These spellings are also the keywords in the file.
const char* const MacroActionNames[kMacroActionTypeCount + 1] = {
    "",           "Say",         "Emote",      "Whisper",    "Yell",        "Walk",         "War/Peace",
    "Paste",      "Open",        "Close",      "Minimize",   "Maximize",    "OpenDoor",     "UseSkill",
    "LastSkill",  "CastSpell",   "LastSpell",  "LastObject", "Bow",         "Salute",       "QuitGame",
    "AllNames",   "LastTarget",  "TargetSelf", "Arm/Disarm", "WaitForTarg", "TargetNext",   "AttackLast",
    "Delay",      "CircleTrans", "Command",    "CloseGumps", "AlwaysRun",   "SaveDesktop",  "KillGumpOpen",
    "WresDisarm", "WresStun",
};

const char* const MacroWalkNames[8] = {"NW", "N", "NE", "E", "SE", "S", "SW", "W"};

// In the order of MacroWindow, since the position becomes the action's argument.
const char* const MacroGumpNames[kMacroWindowCount] = {
    "Configuration", "Paperdoll", "Status", "Journal", "Skills", "Spellbook",
    "Chat",          "Backpack",  "Overview", "Mail",  "PartyManifest", "PartyChat",
};

namespace {

std::vector<std::string>& SpellNames() {
  static std::vector<std::string> names;
  return names;
}

char16_t FoldAZ(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// 16-bit text against an 8-bit name, A-Z folded.
bool SameName(std::u16string_view text, std::string_view name) {
  if (text.size() != name.size()) return false;
  // Name bytes are widened as unsigned, so 0xE9 matches the unit 0x00E9 and not a sign-extended
  // value.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (FoldAZ(text[i]) != FoldAZ(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// The words of the text (runs of anything but spaces).
std::vector<std::u16string_view> Words(std::u16string_view text) {
  std::vector<std::u16string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == u' ') ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != u' ') ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// Runs of spaces come back as one: "Say  hi   there" joined from word 1 gives "hi there". A start
// past the last word gives an empty string.
std::u16string JoinFrom(const std::vector<std::u16string_view>& words, std::size_t first) {
  std::u16string out;
  for (std::size_t i = first; i < words.size(); ++i) {
    if (i > first) out += u' ';
    out += words[i];
  }
  return out;
}

// A missing or unknown word gives 0, the same as a match on the first name, so an unknown walk
// direction reads as NW.
template <typename Names>
int32_t PositionIn(std::u16string_view word, const Names& names, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (SameName(word, std::string_view(names[i]))) return static_cast<int32_t>(i);
  return 0;
}

bool TakesText(int32_t type) {
  return type == kMacroSay || type == kMacroEmote || type == kMacroWhisper || type == kMacroYell || type == kMacroDelay;
}
bool TakesWindow(int32_t type) {
  return type == kMacroOpen || type == kMacroClose || type == kMacroMinimize || type == kMacroMaximize;
}

std::u16string Widen(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (unsigned char c : s) out += static_cast<char16_t>(c);
  return out;
}

std::string_view NameAt(const std::vector<std::string>& names, int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < names.size() ? std::string_view(names[static_cast<std::size_t>(i)])
                                                               : std::string_view();
}

}  // namespace

MacroArgumentNames CurrentMacroArgumentNames() {
  MacroArgumentNames names;
  names.skills.reserve(static_cast<std::size_t>(SkillCount()));
  for (int i = 0; i < SkillCount(); ++i) names.skills.push_back(GetSkillName(i)->name);
  names.spells = SpellNames();
  return names;
}

// A CastSpell line parsed while this list is empty gets spell 0, so the names must be set before
// macros are read.
void SetMacroSpellNames(std::vector<std::string> names) { SpellNames() = std::move(names); }

bool ParseMacroAction(std::u16string_view text, const MacroArgumentNames& names, MacroAction& out) {
  const std::vector<std::u16string_view> words = Words(text);
  // The keyword runs up to the first space, so a line that starts with one names nothing.
  if (words.empty() || text.front() == u' ') return false;
  int32_t type = 0;
  // Starts at 1 to pass over the blank entry, and ends at the first match.
  for (int32_t t = 1; t <= kMacroActionTypeCount && !type; ++t)
    if (SameName(words[0], MacroActionNames[t])) type = t;
  if (!type) return false;
  MacroAction a;
  a.type = type;
  const std::u16string_view next = words.size() > 1 ? words[1] : std::u16string_view();
  if (TakesText(type)) {
    a.text = JoinFrom(words, 1);
  } else if (type == kMacroWalk) {
    a.argument = PositionIn(next, MacroWalkNames, 8);
  } else if (TakesWindow(type)) {
    a.argument = PositionIn(next, MacroGumpNames, kMacroWindowCount);
  } else if (type == kMacroUseSkill || type == kMacroCastSpell) {
    const std::vector<std::string>& list = type == kMacroUseSkill ? names.skills : names.spells;
    // Skill and spell names may contain spaces, so all words after the keyword are joined for the
    // search. The joined string lives until the call returns.
    a.argument = PositionIn(JoinFrom(words, 1), list, list.size());
  } else if (type == kMacroArmDisarm) {
    // Anything but "LeftHand", even no word at all, means the right hand.
    a.argument = SameName(next, "LeftHand") ? kMacroLeftHand : kMacroRightHand;
  }
  // Written on success only; a refused line leaves the caller's action unchanged.
  out = std::move(a);
  return true;
}

std::u16string FormatMacroAction(int32_t type, int32_t argument, std::u16string_view text,
                                 const MacroArgumentNames& names) {
  if (type < 1 || type > kMacroActionTypeCount) return u"";
  std::u16string out = Widen(MacroActionNames[type]);
  // The space is written even when nothing follows. An argument outside the table adds no name:
  // Walk with 3 gives "Walk E", with 9 just "Walk ".
  out += u' ';
  if (TakesText(type)) {
    out += text;
  } else if (type == kMacroWalk) {
    if (argument >= 0 && argument < 8) out += Widen(MacroWalkNames[argument]);
  } else if (TakesWindow(type)) {
    if (argument >= 0 && argument < kMacroWindowCount) out += Widen(MacroGumpNames[argument]);
  } else if (type == kMacroUseSkill) {
    out += Widen(NameAt(names.skills, argument));
  } else if (type == kMacroCastSpell) {
    out += Widen(NameAt(names.spells, argument));
  } else if (type == kMacroArmDisarm) {
    out += argument == kMacroLeftHand ? u"LeftHand" : u"RightHand";
  }
  return out;
}
