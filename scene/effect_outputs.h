#pragma once
// Where the effects, sequences, weather and their packets send what is not a picture: sounds,
// music, the ambient loop, system messages and the message box. They go to the program's sound
// and music managers, journal and gump manager; tests put recorders in their place.
#include <cstdint>
#include <functional>

struct EffectOutputs {
  // A sound at a world position (volume factor 1.0).
  std::function<void(int soundId, int16_t x, int16_t y, int16_t z)> playSoundAt;
  // A sound without a position.
  std::function<void(int soundId)> playSound;
  std::function<void(int soundId)> ambientSound;
  std::function<void(int song)> playSong;
  // A system message in the game area (hue 0, font 3).
  std::function<void(const char* text)> systemMessage;
  // The program's message box, without an OK button.
  std::function<void(const char* text)> messageBox;
};

// The outputs in use (the program's unless a test replaced them).
EffectOutputs& EffectOutput();
// Back to the program's own.
void ResetEffectOutputs();
