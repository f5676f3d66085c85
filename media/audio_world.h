#pragma once
// What the sound and music code asks of the world: whether the player object exists, where it
// stands and whether it is in war mode. The program's wiring installs PlayerAudioWorld; tests
// install a view of their own.
#include "core/hook.h"

struct AudioWorldView {
  bool playerExists = false;
  int x = 0;
  int y = 0;
  bool warMode = false;
};

struct AudioWorldHooks : HookTable {
  AudioWorldHooks() : HookTable("AudioWorld") {}
  Hook<AudioWorldView()> view{this, "view"};
};
AudioWorldHooks& AudioWorld();
AudioWorldView CurrentAudioWorld();

// The player's mobile as the sound code sees it (no player: nothing exists).
AudioWorldView PlayerAudioWorld();

// The distance in cells used for positional sound: the larger of |dx| and |dy|, the shorter way
// around the surface (the map manager's distance).
int AudioCellDistance(int x1, int y1, int x2, int y2);
// From the listener to the sound in x and y, the shorter way around the surface.
void AudioCellOffset(int fromX, int fromY, int toX, int toY, int& dx, int& dy);
