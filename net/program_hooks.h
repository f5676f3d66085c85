#pragma once
// What the login road and the packet handlers ask of the program itself: the window title, the
// window mode at login complete, forgetting the world, the war mode, the login box and reloading
// the macros. The program's wiring
// installs every entry.
#include <functional>
#include <string>
#include <vector>

#include "core/hook.h"

// One line of a menu the network offers at the pointer (the shard menu).
struct MenuChoice {
  std::string text;
  int id = 0;
  bool greyed = false;
};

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
  // The login sequence's busy box (replacing the one shown before), its removal, and a message box
  // with an OK button (modal, owned by no window, not logging out when closed).
  Hook<void(const char* text)> showLoginBusyBox{this, "showLoginBusyBox"};
  Hook<void()> closeLoginBox{this, "closeLoginBox"};
  Hook<void(const char* text)> showMessageBox{this, "showMessageBox"};
  // A stored client file came back from the server: the macros are read again.
  Hook<void()> reloadMacros{this, "reloadMacros"};
  // A popup menu at the pointer; the chosen line's id goes to the answer.
  Hook<void(std::vector<MenuChoice> items, std::function<void(int id)> chosen)> openMenuAtPointer{this,
                                                                                                 "openMenuAtPointer"};
};
NetProgramHooks& NetProgram();
