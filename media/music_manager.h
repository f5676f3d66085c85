#pragma once
// MIDI songs by number.
class MusicManager {
 public:
  static void CMusicManager();
  static void DestroyMusicManager();  // ~CMusicManager
  static bool PlaySong(int song, int flag, int force);
  static void Update();
  static void PlayNextSong();
  static void EnableMusic(bool on);
  static void SetVolume(int volume);
  static void ResetForTests();
};
