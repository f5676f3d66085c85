#pragma once
// What the packet handlers ask of the world drawing when the player's place or the world's art
// changes: the roof cut-off follows the player's position, the light code forgets its counters and
// the weather its particles.
// The program's wiring installs every entry.
#include "core/hook.h"

struct WorldViewServices : HookTable {
  WorldViewServices() : HookTable("WorldView") {}
  // The roof and height cut-off around the player, decided again.
  Hook<void()> updateRoofCutoff{this, "updateRoofCutoff"};
  // The light counters of the light pass back to their start (the level itself is the program's).
  Hook<void()> resetLightCounters{this, "resetLightCounters"};
  // Every weather particle goes (the player was placed somewhere else).
  Hook<void()> clearWeather{this, "clearWeather"};
};
WorldViewServices& WorldView();
