#pragma once
// The program's one top-level window: its creation, the window procedure that turns window
// messages into the program's input, the window commands and accelerators, the switch between
// windowed and full screen, the title and position, the clipboard paste and the plain message box.
#include <cstdint>

#include "app/window_size_rules.h"
#include "core/shutdown_flags.h"
#include "core/view_state.h"
#include "platform/messages.h"
#include "platform/window.h"

// Window command ids.
enum WindowCommand : int {
  kCmdClose = 40001,
  kCmdOptions = 40004,
  kCmdOptionsToo = 40125,
  kCmdFullScreen = 40043,
  kCmdScreenModeToggle = 40089,
  kCmdToggleMusic = 40073,
  kCmdToggleSound = 40074,
  kCmdToggleWarMode = 40115,
  kCmdTextCommand43 = 40116,
  kCmdRadar = 40120,
  kCmdToggleObscenityFilter = 40124,
  kCmdRequestHelp = 40140,
  kCmdToggleFootsteps = 40143,
};

// Creates the main window (class "Kestra Online") and installs MainWndProc.
void CreateMainWindow(int showCommand);
int64_t MainWndProc(const platform::Message& m);
// Closes the window (if any) at exit.
void DestroyMainWindow();

// Start-up: hides the system cursor for the software cursor, unless no cursor art was loaded (the
// system pointer then stays). SystemCursorShown is the state the window keeps of it.
void HideSystemCursor();
bool SystemCursorShown();

// Stops the 25 ms cursor timer, if it runs, under the display lock.
void StopCursorTimerUnderDisplayLock();

// Display mode (the flag itself is in the view state).
// Sends command 40089 to the window (synchronously).
void SendScreenModeToggle();
// Leaves full screen when in it (before opening web pages); true when it switched.
bool LeaveFullScreen();
void SetFullScreen(bool on);
void EnterFullScreenMode();
void EnterWindowedMode();
// Entering the world (and the options window after a change): reads the per-character settings,
// sets the in-game flag and the display mode.
void ApplyWindowMode();
// Applies a "GamePlayWindowSize" of width by height.
void ApplyGamePlayWindowSize(int width, int height);
// "Kestra Online", or "Kestra Online - text" (at most 499 characters in all).
void SetWindowTitle(const char* text = nullptr);
void MoveGameWindow(int x, int y, int width, int height);
platform::WindowPoint GetGameWindowPos();
// A system box with OK and no owner; with exitProgram the process then ends with code 1.
void ShowMessageBox(const char* text, const char* caption, bool exitProgram);

// Types the clipboard's text into the focused gump or the speech line.
void PasteClipboardText();
// One typed character (Escape, Tab, or any other code).
void HandleTypedChar(int ch);


// Tests: back to the state before the window was made.
namespace main_window {
void ResetForTests();
}  // namespace main_window
