#pragma once
// The pieces of the window procedure that live in their own files: keys and characters
// (window_keys.cpp), commands, accelerators and the display-mode switch (window_commands.cpp).
#include "platform/messages.h"

void HandleKeyDownMessage(const platform::Message& m);
void HandleKeyUpMessage(const platform::Message& m);
void HandleWindowCommand(int id);
// The accelerator table: Ctrl+Shift+F sends 40143, Alt+Enter sends 40089.
bool TranslateMainWindowAccelerator(const platform::Message& m);
// The close message in game: the quit sequence starts and the window stays.
void QuitGameFromWindow();
// True while a windowed/full-screen switch runs (a destroy message meanwhile is ignored).
bool ModeSwitchInProgress();
namespace display_mode {
void ResetForTests();
}  // namespace display_mode
