/*
 * Binds each output to the program's own sound, music, gump or message function. The table is
 * built on first use and handed out by reference, so an entry replaced by a test stays in force
 * for every caller until ResetEffectOutputs.
 */
#include "scene/effect_outputs.h"

#include "core/system_message.h"
#include "gump/gump_manager.h"
#include "media/music_manager.h"
#include "media/sound_manager.h"

namespace {

EffectOutputs ProgramOutputs() {
  EffectOutputs o;
  // The height is dropped: the sound manager is given only x and y.
  o.playSoundAt = [](int id, int16_t x, int16_t y, int16_t) { SoundManager::PlaySoundAt(id, x, y, 1.0f, 0, 0, 0); };
  o.playSound = [](int id) { SoundManager::PlaySound(id); };
  o.ambientSound = &SoundManager::SetAmbientSound;
  o.playSong = [](int song) { MusicManager::PlaySong(song, 1, 0); };
  o.systemMessage = [](const char* text) { ShowSystemMessage(0, 3, text); };
  o.messageBox = [](const char* text) { CGumpManager::ShowMessageBox(text, nullptr, false, false); };
  return o;
}

}  // namespace

EffectOutputs& EffectOutput() {
  static EffectOutputs outputs = ProgramOutputs();
  return outputs;
}

void ResetEffectOutputs() { EffectOutput() = ProgramOutputs(); }
