#pragma once
// The "sound.def" and "music.def" substitutions: an id with an entry becomes its alias (seed 0).
// The program's wiring installs the game-data tables' lookups.
#include "core/hook.h"

struct AudioAliasHooks : HookTable {
  AudioAliasHooks() : HookTable("AudioAliases") {}
  Hook<int(int id)> sound{this, "sound"};
  Hook<int(int song)> music{this, "music"};
};
AudioAliasHooks& AudioAliases();

int SoundAlias(int id);
int MusicAlias(int song);
