#pragma once
// Running macros: a key starts the macro bound to it, and every world step runs one action of the
// running macro (StepMacro, from the game tick). One macro runs at a time. An action that cannot
// run now (LastTarget without a target cursor) is tried again on later steps; more than 10 such
// failures stop the macro (the count is shared across actions and macros). Delay pauses for a
// number of steps plus the one that ends it; WaitForTarg waits up to 100 steps for a target cursor.
// Pressing a macro key while one runs cancels its pause and its wait. Main thread only.
#include <cstdint>

#include "gump/macro_list.h"

class CGump;

struct MacroRunState {
  bool running = false;
  int current = -1;  // position in the macro list
  int actionIndex = 0;
  bool paused = false;
  int pauseTicks = 0;
  int delay = 0;
  int waitForTarget = 0;  // 0: not waiting
  int failedAttempts = 0;
  uint32_t targetNextSerial = 0;  // the mobile TargetNext chose last
  uint32_t weapon[3] = {};        // the weapon disarmed per hand (1 left, 2 right)
};
MacroRunState& MacroRun();

void StartMacro(int index);
void StepMacro();
// Runs action `index` of the macro: false when it cannot run now and is to be tried again.
bool ExecuteMacroAction(const MacroRecord& macro, int index);

// The windows of the Open, Close, Minimize and Maximize actions (MacroWindow numbers).
CGump* FindMacroGump(int window);
void OpenMacroGump(int window);
// A look request for every mobile but the player that is shown and has a body, and every corpse,
// whose screen position lies on the visible screen.
void SingleClickAllNames();
// Arms the hand's remembered weapon, or disarms the hand into the backpack (1 left, 2 right).
void ArmDisarmWeapon(int hand);

// At shutdown: the macro list, the key names and the run state go.
void FreeMacros();

namespace macro_run {
void ResetForTests();
}  // namespace macro_run
