#include "media/audio_random.h"

namespace {
uint32_t g_state = 1;
}

void AudioSeedRandom(uint32_t seed) { g_state = seed; }

int AudioRand() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 0x7FFF);
}
