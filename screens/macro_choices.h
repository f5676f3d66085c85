#pragma once
// What the macro editor's command lines offer: the action list, and per action the kind of
// argument control (none, a free text, or a choice from a list) with the choices, how many rows
// the drop-down shows (0: every row, no scrolling), and the default a new control starts with.
#include <string>
#include <vector>

// The action list's last row: choosing it removes the line.
constexpr int kMacroNoneChoice = 99;

enum class MacroArgumentKind { kNone, kText, kChoice };

struct MacroChoice {
  int id = 0;
  std::string text;
  bool operator==(const MacroChoice&) const = default;
};

struct MacroChoiceList {
  std::vector<MacroChoice> rows;
  int visibleRows = 0;
  MacroChoice initial;
};

// The labels of the eight walk directions, as the editor shows them ("NW (top)" ...).
extern const char* const MacroDirectionLabels[8];

MacroArgumentKind MacroArgumentKindOf(int actionType);
// Every action but Command, then "(NONE)"; ten rows shown.
MacroChoiceList MacroActionChoices();
// The choices of an action's argument (empty for an action without a choice field). Skills are
// the usable ones in name order; spells run until the first without a name.
MacroChoiceList MacroArgumentChoices(int actionType);
// The text a choice field shows for a stored argument: the direction or window of that number,
// the first usable skill numbered at least the argument, the spell's name, or the hand ("" for
// anything else).
std::string MacroArgumentText(int actionType, int argument);
// The action's name, or "<n> missing name".
std::string MacroActionLabel(int actionType);
