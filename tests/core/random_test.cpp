// The program-wide pseudo-random generator.
#include <gtest/gtest.h>

#include "core/random.h"

namespace {

TEST(RandomTest, TheGeneratorIsTheRuntimesLinearCongruentialOne) {
  SeedRandom(0);
  EXPECT_EQ(NextRandom(), 38);  // the fixed choice of the ".def" alternatives seeded with 0
  EXPECT_EQ(NextRandom(), 7719);
  random_generator::ResetForTests();  // the runtime starts as if seeded with 1
  EXPECT_EQ(NextRandom(), 41);
  EXPECT_EQ(NextRandom(), 18467);
  // The state wraps at 32 bits: 0xFFFFFFFF steps to 2316998, whose bits 16 to 30 are 35.
  SeedRandom(0xFFFFFFFFu);
  EXPECT_EQ(NextRandom(), 35);
  // RandomInt is the next value modulo n: 38 and 7719 again.
  SeedRandom(0);
  EXPECT_EQ(RandomInt(10), 8);
  EXPECT_EQ(RandomInt(1000), 719);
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
