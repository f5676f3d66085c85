#pragma once
// Sound effects on eight streaming channels: positional sounds, the random pitch of footsteps, the
// ambient loop with its cross-fades, the master volume and the sound switch. A static facade.
#include <cstdint>

class CStreamBuf;
namespace platform {
class SoundDevice;
}

class SoundManager {
 public:
  static constexpr int kChannels = 8;

  struct AmbientLoop {
    int id = 0;
    int channel = -1;
    int attenuation = -2500;
  };

  static void CSoundManager();
  static void DestroySoundManager();  // ~CSoundManager
  // Opens the sound device once the main window exists; the program runs silent when it can't.
  static void InitDirectSound();
  static void Update();
  // Plays sound `id` (through the "sound.def" aliases); the channel 0 to 7, or -1 when nothing started.
  static int PlaySound(int id, int pan = 0, int attenuation = 0, int loop = 0, int pitchRange = 0,
                       int allowDuplicate = 0);
  // A sound at a world cell, panned and attenuated by its place relative to the player.
  static int PlaySoundAt(int id, int16_t x, int16_t y, float scale = 1.0f, int loop = 0, int pitchRange = 0,
                         int allowDuplicate = 0);
  static int PlaySoundIfEnabled(int id, int pan, int attenuation);
  // Switches the ambient loop with a cross-fade (0 or 0xFFFF: none).
  static void SetAmbientSound(int id);
  static void EnableSound(bool on);
  static void SetVolume(int volume);
  static bool IsEnabled();
  // The open sound device, lent to the intro movie's player; null when the program runs silent.
  static platform::SoundDevice* Device();
  static int Volume();

  // Tests.
  static CStreamBuf* Channel(int index);
  static bool HasPrimaryBuffer();
  static AmbientLoop CurrentLoop();
  static AmbientLoop OutgoingLoop();
  static void ResetForTests();
};
