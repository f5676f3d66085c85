#pragma once
// The program's entry: the fixed start-up order, the main loop and the exit sequence.
#include <string>

#include "core/shutdown_flags.h"

// Runs the program; returns the code of the quit message that ended the main loop. Refusals to
// start end the process from inside, with their own codes.
int WinMain(int showCommand);
// WinMain's two halves: the start-up up to the main loop, and the main loop with the exit sequence.
void StartProgram(int showCommand);
int RunProgram();

// Tests: back to the state at load.
namespace winmain {
void ResetForTests();
}  // namespace winmain
