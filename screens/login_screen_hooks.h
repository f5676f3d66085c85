#pragma once
// What the login screens and the ways out of the world ask of the program itself and of parts
// beside them: the main window (full screen, placement, title), the credits screen, the character
// creation pages and forgetting the world at logout. The program's wiring installs every entry.
#include <cstdint>

#include "core/hook.h"

class CGump;

struct LoginScreenHooks : HookTable {
  LoginScreenHooks() : HookTable("LoginScreens") {}

  // The main window.
  Hook<bool()> leaveFullScreen{this, "leaveFullScreen"};
  Hook<void()> enterWindowedMode{this, "enterWindowedMode"};
  Hook<void()> enterFullScreenMode{this, "enterFullScreenMode"};
  Hook<void(int x, int y, int width, int height)> moveGameWindow{this, "moveGameWindow"};
  // "Kestra Online - text", or the plain title for null or "".
  Hook<void(const char* text)> setWindowTitle{this, "setWindowTitle"};

  // Runs the credits screen to its end.
  Hook<void()> runCredits{this, "runCredits"};
  // The first page of the character creation (linked at the top level), or null when there is none.
  Hook<CGump*()> openProfessionPage{this, "openProfessionPage"};

  // Forgets the world at logout.
  Hook<void()> resetWorldStateAtLogout{this, "resetWorldStateAtLogout"};
};
LoginScreenHooks& LoginScreenServices();
