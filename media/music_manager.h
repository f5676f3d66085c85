#pragma once
// MIDI songs by number: one song at a time on the sequencer, a fade-out before the next one, the
// idle cycle while the player is in the world, combat songs in war mode, the MIDI volume. A static
// facade.
#include <cstdint>
#include <string>

class MusicManager {
 public:
  static void CMusicManager();
  static void DestroyMusicManager();  // ~CMusicManager
  // Plays or queues song `song`; 1 when it plays, is queued, is already current or was not needed;
  // 0 when it fails to start, the number is out of range or shutdown has begun.
  static bool PlaySong(int song, int closeFlag, int force);
  static bool StartSong(const std::string& fileName, int closeFlag);
  static std::string FindSongFile(const std::string& fileName);
  static void Update();
  static void PlayNextSong();
  static void Stop();
  static void EnableMusic(bool on);
  static void SetVolume(int volume);

  // State, for the window commands and tests.
  static bool IsEnabled();
  static bool IsPlaying();
  static uint32_t Device();
  static int CurrentSong();
  static int CyclePosition();
  static bool Fading();
  static int Fade();
  static std::string PendingSong();
  static int Volume();
  static void ResetForTests();
};
