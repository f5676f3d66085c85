// The sound and music code's tables: the world it plays in, the ".def" aliases, the sound entries.
#include "app/wire_parts.h"
#include "gump/mouse_manager.h"
#include "media/audio_aliases.h"
#include "media/audio_world.h"
#include "media/intro_movie.h"
#include "media/sound_data.h"
#include "world/def_tables.h"

void WireMedia() {
  AudioWorld().view = &PlayerAudioWorld;
  AudioAliases().sound = [](int id) { return DefTableSet::Alias(DefKind::Sound, id); };
  AudioAliases().music = [](int song) { return DefTableSet::Alias(DefKind::Music, song); };
  SoundData().fetchEntry = &SoundEntryFromBlockCache;
  IntroHooks().showSoftwareCursor = [](bool shown) { MouseManager::EnableSoftwareCursor(shown); };
}
