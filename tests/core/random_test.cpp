// The program-wide pseudo-random generator.
#include <gtest/gtest.h>

#include "core/random.h"

namespace {

TEST(RandomTest, TheGeneratorIsTheRuntimesLinearCongruentialOne) {
  SeedRandom(0);
  EXPECT_EQ(NextRandom(), 38);
  EXPECT_EQ(NextRandom(), 7719);
  random_generator::ResetForTests();  // the runtime starts as if seeded with 1
  EXPECT_EQ(NextRandom(), 41);
  EXPECT_EQ(NextRandom(), 18467);
  uint32_t state = 0xFFFFFFFFu;
  SeedRandom(state);
  state = state * 214013u + 2531011u;
  EXPECT_EQ(NextRandom(), static_cast<int>((state >> 16) & 0x7FFF));
}

TEST(RandomTest, RandomIntStaysInItsRangeAndNeverDividesByZero) {
  SeedRandom(7);
  for (int i = 0; i < 1000; ++i) {
    int v = RandomInt(10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
  }
  EXPECT_EQ(RandomInt(0), 0);
  EXPECT_EQ(RandomInt(-3), 0);
  EXPECT_EQ(RandomInt(1), 0);
}

}  // namespace
