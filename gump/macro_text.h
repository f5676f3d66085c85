#pragma once
// The text form of one macro action, as "macros.txt" and the macro editor show it: the action's
// keyword, a space and its argument (a walk direction, a window name, a skill or spell name,
// "LeftHand" or "RightHand", or the free text of Say, Emote, Whisper, Yell and Delay); actions
// without an argument end with the space. Keywords and names compare without regard to case (A-Z).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gump/macro_list.h"

// Indexed by action type (entry 0 is ""), walk direction and window number.
extern const char* const MacroActionNames[kMacroActionTypeCount + 1];
extern const char* const MacroWalkNames[8];
extern const char* const MacroGumpNames[kMacroWindowCount];

// The names skill and spell arguments are matched against and written as: skill number i and
// spell number i (0-based) name entry i.
struct MacroArgumentNames {
  std::vector<std::string> skills;
  std::vector<std::string> spells;
};
// The names of the world's skill list and of the spell names installed with SetMacroSpellNames.
MacroArgumentNames CurrentMacroArgumentNames();
// The spellbook's spell names, given by the part of the program that keeps them.
void SetMacroSpellNames(std::vector<std::string> names);

// The action the text names; false for an unknown keyword (out is then untouched). Walk and window
// names, skills and spells that match nothing give argument 0.
bool ParseMacroAction(std::u16string_view text, const MacroArgumentNames& names, MacroAction& out);
// The text of an action ("Say hello", "Walk NE", "Bow ").
std::u16string FormatMacroAction(int32_t type, int32_t argument, std::u16string_view text,
                                 const MacroArgumentNames& names);
inline std::u16string FormatMacroAction(const MacroAction& a, const MacroArgumentNames& names) {
  return FormatMacroAction(a.type, a.argument, a.text, names);
}
