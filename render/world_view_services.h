#pragma once
// What the packet handlers ask of the world drawing when the player's place or the world's art
// changes: the light code forgets its counters and the weather its particles. The program's wiring
// installs every entry.
#include "core/hook.h"

struct WorldViewServices : HookTable {
  WorldViewServices() : HookTable("WorldView") {}
  // The light counters of the light pass back to their start (the level itself is the program's).
  Hook<void()> resetLightCounters{this, "resetLightCounters"};
  // Every weather particle goes (the player was placed somewhere else).
  Hook<void()> clearWeather{this, "clearWeather"};
};
WorldViewServices& WorldView();
