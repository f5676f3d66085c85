#pragma once
// The options the sound and music code reads. The "ks.cfg" reader and the options window write
// them; the audio code only reads them.
#include <string>

struct AudioOptions {
  bool sound = true;           // "Sound"
  int soundVol = 255;          // "SoundVol", 0 to 255
  bool music = true;           // "Music"
  int musicVol = 255;          // "MusicVol", 0 to 255
  bool combatMusic = true;     // "CombatMusic"
  bool reverseSpeakers = false;  // "ReverseSpeakers"
  std::string programFolder;   // where "music\" is looked for first (empty: the current folder)
  std::string cdFolder;        // the installation CD path (empty: none)
};

AudioOptions& TheAudioOptions();
