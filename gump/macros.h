#pragma once
// Macros: loaded from "macros.txt", stepped once per world step.
#include <vector>

void StepMacro();
void LoadMacros();
void FreeMacros();

// The key a macro is bound to: a virtual key and the three modifiers.
struct MacroBinding {
  int key = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};
// The loaded macros' keys, in list order.
std::vector<MacroBinding>& MacroBindings();
// Starts the macro at an index of the list.
void StartMacro(int index);
// The macro started last (-1 none).
int RunningMacro();
