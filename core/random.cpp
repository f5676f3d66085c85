/*
 * Holds one 32-bit state that NextRandom steps, relying on unsigned wrap-around, and RandomInt
 * reduces the result by remainder.
 */
#include "core/random.h"

namespace {
uint32_t g_state = 1;
}

void SeedRandom(uint32_t seed) { g_state = seed; }

int NextRandom() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

int RandomInt(int n) {
  if (n <= 0) return 0;
  return NextRandom() % n;
}

void random_generator::ResetForTests() { g_state = 1; }
