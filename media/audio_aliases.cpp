#include "media/audio_aliases.h"

namespace {
AudioAliasLookup& SoundLookup() {
  static AudioAliasLookup l;
  return l;
}
AudioAliasLookup& MusicLookup() {
  static AudioAliasLookup l;
  return l;
}
}  // namespace

void SetSoundAliasLookup(AudioAliasLookup lookup) { SoundLookup() = std::move(lookup); }
void SetMusicAliasLookup(AudioAliasLookup lookup) { MusicLookup() = std::move(lookup); }
int SoundAlias(int id) { return SoundLookup() ? SoundLookup()(id) : id; }
int MusicAlias(int song) { return MusicLookup() ? MusicLookup()(song) : song; }
