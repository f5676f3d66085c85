#pragma once
// What the sound and music code asks of the world: whether the player object exists, where it
// stands and whether it is in war mode. By default the player's mobile is asked; tests install a
// provider of their own.
#include <functional>

struct AudioWorldView {
  bool playerExists = false;
  int x = 0;
  int y = 0;
  bool warMode = false;
};

using AudioWorldProvider = std::function<AudioWorldView()>;
void SetAudioWorldProvider(AudioWorldProvider provider);
AudioWorldView CurrentAudioWorld();

// The distance in cells used for positional sound: the larger of |dx| and |dy|.
int AudioCellDistance(int x1, int y1, int x2, int y2);
