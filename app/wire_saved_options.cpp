// What setting a saved option changes beyond its variable.
#include "app/main_window.h"
#include "app/wire_parts.h"
#include "core/saved_options.h"
#include "media/music_manager.h"
#include "media/sound_manager.h"
#include "render/graphic_manager.h"

// Assigning an entry stores the function without calling it, so wiring changes no volume, window
// or screen setting; an effect runs when its entry is called later.
void WireSavedOptions() {
  SavedOptionEffects& e = SavedOptionHooks();
  e.setFullScreen = &SetFullScreen;
  e.enableSound = &SoundManager::EnableSound;
  e.enableMusic = &MusicManager::EnableMusic;
  e.soundVolume = &SoundManager::SetVolume;
  e.musicVolume = &MusicManager::SetVolume;
  e.gamePlayWindowSize = &ApplyGamePlayWindowSize;
  e.screenSize = &SetScreenSize;
}
