// The live-object set, checked against the standard library's set after every step of long random
// runs of inserts and erases: small universes keep the table dense, so runs wrap around its end and
// erases shift keys back across it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

#include "core/live_pointer_set.h"

namespace {

const void* Address(uintptr_t n, uintptr_t spacing) { return reinterpret_cast<const void*>(0x10000 + n * spacing); }

TEST(LivePointerSetTest, AgreesWithAReferenceSetThroughRandomInsertsAndErases) {
  struct Case {
    const char* what;
    uintptr_t universe;  // distinct addresses in play
    uintptr_t spacing;   // bytes between them (objects lie 16 or more apart)
    int eraseShare;      // of 100 steps
    int steps;
  };
  const Case cases[] = {
      {"a few objects, tightly packed, mostly erased", 20, 16, 60, 20000},
      {"a dense table at the growth limit", 32, 16, 50, 40000},
      {"a hundred objects of 48 bytes", 100, 48, 45, 60000},
      {"thousands of draw items, growing", 5000, 64, 30, 60000},
      {"page-aligned windows", 200, 4096, 50, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::mt19937 random(12345);
    LivePointerSet set;
    std::unordered_set<const void*> reference;
    for (int step = 0; step < c.steps; ++step) {
      const void* p = Address(random() % c.universe, c.spacing);
      if (static_cast<int>(random() % 100) < c.eraseShare) {
        set.Erase(p);
        reference.erase(p);
      } else {
        set.Insert(p);
        reference.insert(p);
      }
      ASSERT_EQ(set.Size(), reference.size()) << "step " << step;
      // Every address of the universe answers as the reference does.
      if (step % 97 != 0 && c.universe > 32) continue;
      for (uintptr_t n = 0; n < c.universe; ++n) {
        ASSERT_EQ(set.Contains(Address(n, c.spacing)), reference.count(Address(n, c.spacing)) != 0)
            << "step " << step << ", address " << n;
      }
    }
  }
}

TEST(LivePointerSetTest, NullIsNeverAMemberAndClearEmptiesTheSet) {
  LivePointerSet set;
  EXPECT_FALSE(set.Contains(nullptr));
  EXPECT_FALSE(set.Contains(Address(1, 16)));
  set.Erase(Address(1, 16));
  set.Insert(nullptr);
  EXPECT_EQ(set.Size(), 0u);
  for (uintptr_t n = 0; n < 1000; ++n) set.Insert(Address(n, 32));
  set.Insert(Address(5, 32));
  EXPECT_EQ(set.Size(), 1000u);
  set.Clear();
  EXPECT_EQ(set.Size(), 0u);
  EXPECT_FALSE(set.Contains(Address(5, 32)));
  set.Insert(Address(5, 32));
  EXPECT_TRUE(set.Contains(Address(5, 32)));
}

}  // namespace
