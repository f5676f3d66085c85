/*
 * Answers what the macro editor may offer for an action and how a stored argument reads as text.
 * An action number is first sorted into a kind of argument; for a choice, MacroArgumentChoices
 * builds the rows and the default from the window, skill, spell, direction or hand names. The
 * lists are built anew on each call, and a row's id is the number kept as the argument.
 */
#include "screens/macro_choices.h"

#include <algorithm>

#include "gump/macro_list.h"
#include "gump/macro_text.h"
#include "world/skill_names.h"
#include "world/spell_table.h"

const char* const MacroDirectionLabels[8] = {
    "NW (top)", "N (topright)", "NE (right)", "E (bottomright)",
    "SE (bottom)", "S (bottomleft)", "SW (left)", "W (topleft)",
};

namespace {

constexpr int kScrollingRows = 10;
constexpr const char* kHandNames[3] = {"", "Left Hand", "Right Hand"};

// Relies on the window actions being numbered without a gap from kMacroOpen to kMacroMaximize.
bool IsWindowAction(int type) { return type >= kMacroOpen && type <= kMacroMaximize; }

bool UsableSkill(int skill) {
  const SkillName* s = GetSkillName(skill);
  return s && (s->flag & 1);
}

MacroChoiceList WindowChoices(int type) {
  MacroChoiceList list;
  const bool minimizeOrMaximize = type == kMacroMinimize || type == kMacroMaximize;
  for (int w = 0; w < kMacroWindowCount; ++w) {
    // These two windows are left out for minimize and maximize, but the ids stay window numbers,
    // so the rows may skip a number.
    if (minimizeOrMaximize && (w == kMacroOverview || w == kMacroMail)) continue;
    list.rows.push_back({w, MacroGumpNames[w]});
  }
  list.initial = {kMacroConfiguration, MacroGumpNames[kMacroConfiguration]};
  return list;
}

MacroChoiceList SkillChoices() {
  MacroChoiceList list;
  list.visibleRows = kScrollingRows;
  for (uint8_t skill : SkillSortIndex())
    if (UsableSkill(skill)) list.rows.push_back({skill, GetSkillName(skill)->name});
  // The default is the usable skill with the lowest number, which need not be the first row, since
  // the rows follow the sort index.
  for (int skill = 0; skill < SkillCount(); ++skill)
    if (UsableSkill(skill)) {
      list.initial = {skill, GetSkillName(skill)->name};
      break;
    }
  return list;
}

MacroChoiceList SpellChoices() {
  MacroChoiceList list;
  list.visibleRows = kScrollingRows;
  for (int spell = 0; spell < kSpellCount; ++spell) {
    std::string name = SpellName(spell);
    // A spell without a name ends the list, even if later numbers have names.
    if (name.empty()) break;
    list.rows.push_back({spell, std::move(name)});
  }
  list.initial = {0, SpellName(0)};
  return list;
}

}  // namespace

MacroArgumentKind MacroArgumentKindOf(int type) {
  switch (type) {
    case kMacroSay:
    case kMacroEmote:
    case kMacroWhisper:
    case kMacroYell:
    case kMacroDelay:
    case kMacroCommand:
      return MacroArgumentKind::kText;
    case kMacroWalk:
    case kMacroUseSkill:
    case kMacroCastSpell:
    case kMacroArmDisarm:
      return MacroArgumentKind::kChoice;
    default:
      return IsWindowAction(type) ? MacroArgumentKind::kChoice : MacroArgumentKind::kNone;
  }
}

std::string MacroActionLabel(int type) {
  // Numbers start at 1 and the count itself is valid. Type 0 would read "0 missing name", so
  // callers with an unset action must supply their own text.
  if (type >= 1 && type <= kMacroActionTypeCount && MacroActionNames[type] && MacroActionNames[type][0])
    return MacroActionNames[type];
  return std::to_string(type) + " missing name";
}

MacroChoiceList MacroActionChoices() {
  MacroChoiceList list;
  list.visibleRows = kScrollingRows;
  // Command is missing from the list but still has a text argument, so a stored Command line keeps
  // its field.
  for (int type = 1; type <= kMacroActionTypeCount; ++type)
    if (type != kMacroCommand) list.rows.push_back({type, MacroActionLabel(type)});
  list.rows.push_back({kMacroNoneChoice, "(NONE)"});
  return list;
}

MacroChoiceList MacroArgumentChoices(int type) {
  if (type == kMacroWalk) {
    MacroChoiceList list;
    for (int d = 0; d < 8; ++d) list.rows.push_back({d, MacroDirectionLabels[d]});
    list.initial = {0, MacroDirectionLabels[0]};
    return list;
  }
  if (IsWindowAction(type)) return WindowChoices(type);
  if (type == kMacroUseSkill) return SkillChoices();
  if (type == kMacroCastSpell) return SpellChoices();
  // No default is set here, so a new field starts with id 0 and an empty text.
  if (type == kMacroArmDisarm) {
    MacroChoiceList list;
    list.visibleRows = kScrollingRows;
    list.rows = {{kMacroLeftHand, kHandNames[kMacroLeftHand]}, {kMacroRightHand, kHandNames[kMacroRightHand]}};
    return list;
  }
  return {};
}

std::string MacroArgumentText(int type, int argument) {
  if (type == kMacroWalk) return argument >= 0 && argument < 8 ? MacroDirectionLabels[argument] : "";
  if (IsWindowAction(type)) return argument >= 0 && argument < kMacroWindowCount ? MacroGumpNames[argument] : "";
  if (type == kMacroUseSkill) {
    // If skill 3 is not usable and 4 is, argument 3 shows the name of skill 4; a negative argument
    // starts the search at 0.
    for (int skill = std::max(argument, 0); skill < SkillCount(); ++skill)
      if (UsableSkill(skill)) return GetSkillName(skill)->name;
    return "";
  }
  if (type == kMacroCastSpell) return SpellName(argument);
  if (type == kMacroArmDisarm) return argument == kMacroLeftHand || argument == kMacroRightHand ? kHandNames[argument] : "";
  return "";
}
