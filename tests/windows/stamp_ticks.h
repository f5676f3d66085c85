#pragma once
// A window left alone keeps its draw stamp while the gump ticks go by: what its tick work does
// (the mouse, timers, animations of other windows) leaves its picture as it is.
#include <gtest/gtest.h>

#include <cstdint>

#include "gump/draw_stamp.h"
#include "gump/gump.h"
#include "tests/gump/gump_harness.h"

namespace wintest {

inline uint64_t StampOf(CGump& g) {
  DrawStamp stamp;
  EXPECT_TRUE(g.AddDrawStamp(stamp)) << g.debugName << " cannot tell what its drawing reads";
  return stamp.Value();
}

inline void ExpectStampKeptOverTicks(CGump& g, gumptest::Harness& h, int ticks = 5) {
  const uint64_t before = StampOf(g);
  for (int i = 0; i < ticks; ++i) {
    h.Tick();
    EXPECT_EQ(StampOf(g), before) << g.debugName << ", tick " << i;
  }
}

}  // namespace wintest
