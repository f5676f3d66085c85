#pragma once
// The two teardown flags every layer may ask: once the exit sequence has begun, the block cache
// and the music refuse work; once the main window is destroyed, destructors and socket polls skip
// what would touch the window.

// True from the first exit-time operation on.
extern bool shutdownSequenceStarted;
// Set once the main window is destroyed.
extern bool MainWindowDestroyed;
