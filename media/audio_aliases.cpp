#include "media/audio_aliases.h"

AudioAliasHooks& AudioAliases() { return HookTableInstance<AudioAliasHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (AudioAliases(), true);
int SoundAlias(int id) { return AudioAliases().sound(id); }
int MusicAlias(int song) { return AudioAliases().music(song); }
