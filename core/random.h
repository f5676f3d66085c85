#pragma once
// The program's one pseudo-random generator: the linear congruential one of the C runtime
// (state = state * 214013 + 2531011, value = bits 16 to 30 of the state). Every random choice of
// the program (RandomInt, the ".def" alternatives) draws from it, so re-seeding it in one place
// changes what every later choice sees. Main thread only.
#include <cstdint>

// Sets the generator's state.
void SeedRandom(uint32_t seed);
// The next value, 0 to 32767.
int NextRandom();
// A value from 0 to n - 1; 0 when n is 0 or less (never divides by zero).
int RandomInt(int n);

// Tests: the state at load (seed 1, as the runtime starts).
namespace random_generator {
void ResetForTests();
}  // namespace random_generator
