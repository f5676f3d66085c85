#pragma once
// The program's entry: the fixed start-up order, the main loop and the exit sequence.
#include <string>

// True from the first exit-time operation on; the block cache and the music manager refuse work
// once it is set.
extern bool shutdownSequenceStarted;

// Runs the program; returns the code of the quit message that ended the main loop. Refusals to
// start end the process from inside, with their own codes.
int WinMain(int showCommand);

// Tests: back to the state at load.
void ResetWinMainForTests();
