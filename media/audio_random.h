#pragma once
// The random choices of the sound and music code (pitch, idle and combat songs): the runtime's
// linear congruential generator (state x 214013 + 2531011, value = bits 16 to 30).
#include <cstdint>

void AudioSeedRandom(uint32_t seed);
int AudioRand();
