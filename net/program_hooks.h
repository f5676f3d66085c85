#pragma once
// What the login road and the packet handlers ask of the program itself: the window title, the
// window mode at login complete, forgetting the world and the war mode. The program's wiring
// installs every entry.
#include "core/hook.h"

struct NetProgramHooks : HookTable {
  NetProgramHooks() : HookTable("NetProgram") {}
  // "Kestra Online - text", or the plain title for null.
  Hook<void(const char* text)> setWindowTitle{this, "setWindowTitle"};
  // Entering the world: the per-character settings, the in-game flag and the display mode.
  Hook<void()> applyWindowMode{this, "applyWindowMode"};
  // Forgets the world before another server's world is shown.
  Hook<void()> resetWorldState{this, "resetWorldState"};
  // The war mode the server confirmed (packet 0x72), and a request for one (1 war, 0 peace).
  Hook<void(int mode)> applyWarMode{this, "applyWarMode"};
  Hook<void(int mode)> requestWarMode{this, "requestWarMode"};
};
NetProgramHooks& NetProgram();
