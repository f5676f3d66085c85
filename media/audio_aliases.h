#pragma once
// The "sound.def" and "music.def" substitutions: an id with an entry becomes its alias (seed 0).
// The game-data layer installs the lookups; until then every id stands for itself.
#include <functional>

using AudioAliasLookup = std::function<int(int id)>;
void SetSoundAliasLookup(AudioAliasLookup lookup);
void SetMusicAliasLookup(AudioAliasLookup lookup);
int SoundAlias(int id);
int MusicAlias(int song);
