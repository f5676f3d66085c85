// The serial lookup table against a plain map, through growth and deletions that shift probe runs.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "world/serial_index.h"

namespace {

TEST(SerialIndexTest, AgreesWithAMapThroughInsertsErasesAndGrowth) {
  SerialIndex index;
  std::map<uint32_t, CDynamicObj*> oracle;
  std::mt19937 rng(11);
  auto fake = [](uint32_t n) { return reinterpret_cast<CDynamicObj*>(uintptr_t{0x1000} + n * 16); };
  for (int round = 0; round < 20000; ++round) {
    // Few distinct serials, so probe runs collide and wrap; some with bit 31 and bit 30 set.
    uint32_t serial = (rng() % 3000) | ((rng() & 1) ? 0x40000000u : 0) | ((rng() % 7 == 0) ? 0x80000000u : 0);
    if (rng() % 3 == 0) {
      index.Erase(serial);
      oracle.erase(serial);
    } else {
      index.Set(serial, fake(static_cast<uint32_t>(round)));
      oracle[serial] = fake(static_cast<uint32_t>(round));
    }
    if (round % 997 == 0) {
      ASSERT_EQ(index.Count(), oracle.size());
      for (auto& [s, o] : oracle) ASSERT_EQ(index.Find(s), o) << s;
    }
  }
  for (auto& [s, o] : oracle) EXPECT_EQ(index.Find(s), o);
  EXPECT_EQ(index.Find(0xFFFFFFFFu), nullptr);
  index.Clear();
  EXPECT_EQ(index.Find(oracle.begin()->first), nullptr);
}

}  // namespace
