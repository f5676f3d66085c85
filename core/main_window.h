#pragma once
// The program's one top-level window and its window procedure.
#include <cstdint>

#include "platform/messages.h"

// Creates the main window and installs MainWndProc as the window procedure.
void CreateMainWindow(int showCommand);
int64_t MainWndProc(const platform::Message& m);
// Closes the window (if any) at exit.
void DestroyMainWindow();

// Stops the 25 ms cursor timer, if it runs, under the display lock.
void StopCursorTimerUnderDisplayLock();

extern bool MainWindowDestroyed;

// Display mode: whether full screen is active, and switching to a wanted state.
bool IsFullScreen();
void SetFullScreen(bool on);
// Applies a "GamePlayWindowSize" of width by height.
void ApplyGamePlayWindowSize(int width, int height);
