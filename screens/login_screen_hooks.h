#pragma once
// What the login screens and the ways out of the world ask of the program itself and of parts
// beside them: the main window (full screen, placement, title), the web browser, the credits
// screen, the character creation pages, forgetting the world at logout and the server-stored
// client files. The program's wiring installs every entry.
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

  // Opens an http or https address in the user's browser (1 when it was started).
  Hook<int(const char* address)> openWebPage{this, "openWebPage"};
  // Runs the credits screen to its end.
  Hook<void()> runCredits{this, "runCredits"};
  // The first page of the character creation (linked at the top level), or null when there is none.
  Hook<CGump*()> openProfessionPage{this, "openProfessionPage"};

  // Forgets the world at logout.
  Hook<void()> resetWorldStateAtLogout{this, "resetWorldStateAtLogout"};

  // The server-stored client files: whether they are in use, the player's choice about them,
  // sending what changed (forced), and switching them off.
  Hook<bool()> serverFilesEnabled{this, "serverFilesEnabled"};
  Hook<uint8_t()> serverFilesUserChoice{this, "serverFilesUserChoice"};
  Hook<void(uint8_t choice)> serverFilesSetUserChoice{this, "serverFilesSetUserChoice"};
  Hook<void()> serverFilesSendChanges{this, "serverFilesSendChanges"};
  Hook<void()> serverFilesDisable{this, "serverFilesDisable"};
};
LoginScreenHooks& LoginScreenServices();
