#include "media/audio_random.h"

#include "core/random.h"

// The program's one generator: the alias choices re-seed it, and the audio choices continue from there.
void AudioSeedRandom(uint32_t seed) { SeedRandom(seed); }

int AudioRand() { return NextRandom(); }
