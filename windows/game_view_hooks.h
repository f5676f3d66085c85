#pragma once
// What the game view and the windows over the world ask of the program around them: answering the
// server's target cursor with "no target". The program's wiring installs every entry.
#include "core/hook.h"

struct GameViewHooks : HookTable {
  GameViewHooks() : HookTable("GameView") {}
  // Answers the target cursor with "no target" and ends the targeting.
  Hook<void()> sendTargetCancel{this, "sendTargetCancel"};
};
GameViewHooks& GameViewServices();
