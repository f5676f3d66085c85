// The balance of the creation sliders: the outcomes the page is known for, and over every balanced
// start and every move of either group, the total comes back.
#include <gtest/gtest.h>

#include "screens/stat_balance.h"

namespace {

std::array<BalancedValue, 3> Group(int a, int b, int c, int lo, int hi) {
  return {BalancedValue{a, lo, hi}, BalancedValue{b, lo, hi}, BalancedValue{c, lo, hi}};
}

TEST(StatBalanceTest, TheOtherTwoTakeUpTheMoveWithinTheirLimits) {
  struct Case {
    int start[3];
    int moved, to;
    int total, lo, hi;
    int end[3];
  };
  const Case cases[] = {
      {{60, 10, 10}, 0, 40, 80, 10, 60, {40, 20, 20}},  // strength 60 -> 40
      {{50, 50, 0}, 0, 0, 100, 0, 50, {0, 50, 50}},     // a skill 50 -> 0
      {{20, 30, 30}, 1, 45, 80, 10, 60, {13, 45, 22}},  // an odd difference: the later slider takes more
      {{10, 10, 60}, 2, 50, 80, 10, 60, {15, 15, 50}},
      {{30, 30, 20}, 0, 60, 80, 10, 60, {60, 10, 10}},  // both others pinned at their minimum
      {{0, 50, 50}, 1, 0, 100, 0, 50, {50, 0, 50}},
  };
  for (const Case& c : cases) {
    auto g = Group(c.start[0], c.start[1], c.start[2], c.lo, c.hi);
    g[static_cast<std::size_t>(c.moved)].value = c.to;
    BalanceGroup(g, c.moved, c.total, c.total);
    EXPECT_EQ(g[0].value, c.end[0]);
    EXPECT_EQ(g[1].value, c.end[1]);
    EXPECT_EQ(g[2].value, c.end[2]);
  }
}

TEST(StatBalanceTest, EveryBalancedStartAndMoveKeepsTheTotal) {
  struct Limits {
    int total, lo, hi;
  };
  for (const Limits l : {Limits{80, 10, 60}, Limits{100, 0, 50}}) {
    for (int a = l.lo; a <= l.hi; ++a)
      for (int b = l.lo; b <= l.hi; ++b) {
        const int c = l.total - a - b;
        if (c < l.lo || c > l.hi) continue;
        for (int moved = 0; moved < 3; ++moved)
          for (int to = l.lo; to <= l.hi; ++to) {
            auto g = Group(a, b, c, l.lo, l.hi);
            g[static_cast<std::size_t>(moved)].value = to;
            BalanceGroup(g, moved, l.total, l.total);
            ASSERT_EQ(g[0].value + g[1].value + g[2].value, l.total) << a << " " << b << " " << c << " move " << moved
                                                                      << " to " << to;
            ASSERT_EQ(g[static_cast<std::size_t>(moved)].value, to) << "the moved slider keeps its place";
            for (const BalancedValue& v : g) ASSERT_TRUE(v.value >= l.lo && v.value <= l.hi);
          }
      }
  }
}

}  // namespace
