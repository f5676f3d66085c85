/*
 * Holds the key bindings in one process-wide list and the started macro's index beside it; freeing
 * the list resets both together.
 */
#include "gump/macros.h"

namespace {
int g_running = -1;
}

void StepMacro() {}
void LoadMacros() {}
void FreeMacros() {
  MacroBindings().clear();
  g_running = -1;
}

std::vector<MacroBinding>& MacroBindings() {
  static std::vector<MacroBinding> list;
  return list;
}

void StartMacro(int index) {
  if (index >= 0 && index < static_cast<int>(MacroBindings().size())) g_running = index;
}

int RunningMacro() { return g_running; }
