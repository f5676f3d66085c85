#pragma once
// Sound effects on eight streaming channels.
class SoundManager {
 public:
  static void CSoundManager();
  static void DestroySoundManager();  // ~CSoundManager
  static void InitDirectSound();
  static void Update();
  static int PlaySound(int id, int pan, int volume, int a, int b, int c);
  static void EnableSound(bool on);
  static void SetVolume(int volume);
  static void ResetForTests();
};
