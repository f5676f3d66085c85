#include "app/wiring.h"

#include "app/frame.h"
#include "app/main_window.h"
#include "app/targeting.h"
#include "app/wire_gump.h"
#include "core/saved_options.h"
#include "media/music_manager.h"
#include "media/sound_manager.h"
#include "net/connection_loss.h"
#include "world/world_actions.h"

namespace {

void WireSavedOptions() {
  SavedOptionEffects& e = SavedOptionHooks();
  e.setFullScreen = &SetFullScreen;
  e.enableSound = &SoundManager::EnableSound;
  e.enableMusic = &MusicManager::EnableMusic;
  e.soundVolume = &SoundManager::SetVolume;
  e.musicVolume = &MusicManager::SetVolume;
  e.gamePlayWindowSize = &ApplyGamePlayWindowSize;
}

void WireWorldActions() {
  WorldActionHooks& w = WorldActions();
  w.startTargetedCommand = [](const char* command, int kind) { StartTargetedCommand(command, kind, 0); };
}

void WireConnectionLoss() {
  ConnectionLossHooks& h = LossHooks();
  h.drawFrame = &RenderFrame;
}

}  // namespace

void InstallProgramWiring() {
  WireSavedOptions();
  WireWorldActions();
  WireConnectionLoss();
  WireGumpServices();
}
