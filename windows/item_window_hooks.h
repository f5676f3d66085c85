#pragma once
// What the item windows ask of the parts above them or beside them that they cannot call: the war
// mode request of the program, the status bar a paperdoll opens, and the question before quitting.
// The program's wiring installs every entry.
#include "core/hook.h"

class CGump;
class CMobile;

struct ItemWindowActionHooks : HookTable {
  ItemWindowActionHooks() : HookTable("ItemWindowActions") {}
  // 1 war, 0 peace, -1 the opposite of the player's current mode.
  Hook<void(int mode)> requestWarMode{this, "requestWarMode"};
  // A new status bar for the mobile (full for the player, small for others).
  Hook<void(CMobile* mobile)> openStatusBar{this, "openStatusBar"};
  // The yes/no question "Quit         Kestra Online?" owned by the window.
  Hook<void(CGump* owner)> askToQuit{this, "askToQuit"};
};
ItemWindowActionHooks& ItemWindowActions();
