#pragma once
// The one rule of draw stamps, checked through real drawing: whenever a gump's picture changes, so
// does its stamp. Each step of a table changes one thing the gump's drawing may read (a field, an
// object it shows, the pointer's hover, a tick); after it the gump is stamped as a frame stamps it
// (before drawing) and drawn by the window manager over a fixed pattern, and its rectangle is
// compared with the picture before the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gump/draw_stamp.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"

namespace gumptest {

struct StampedPicture {
  bool known = false;
  uint64_t stamp = 0;
  std::vector<uint16_t> pixels;  // the whole back buffer after drawing
};

// Stamps top-level gump g, then draws every gump over a pattern and keeps the back buffer.
inline StampedPicture StampAndDraw(CGump& g) {
  StampedPicture out;
  DrawStamp stamp;
  out.known = g.AddDrawStamp(stamp);
  out.stamp = stamp.Value();
  const gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
  if (!v.Exists()) return out;
  const std::size_t n = static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height);
  for (std::size_t i = 0; i < n; ++i) v.pixels[i] = static_cast<uint16_t>((i * 2654435761u) >> 17);
  CGumpManager::DrawAllGumps(ScreenRect{0, 0, v.width, v.height}, CGumpManager::kDrawOnly);
  out.pixels.assign(v.pixels, v.pixels + n);
  return out;
}

struct StampStep {
  std::string what;
  std::function<void()> change;
};

// Every step's change is followed by a new stamp whenever the picture changed; stamping and drawing
// again without a change gives the same stamp.
inline void ExpectStampFollowsPicture(CGump& g, const std::vector<StampStep>& steps) {
  StampedPicture last = StampAndDraw(g);
  ASSERT_TRUE(last.known) << "the gump cannot tell what its drawing reads";
  const StampedPicture again = StampAndDraw(g);
  EXPECT_EQ(again.stamp, last.stamp) << "stamping and drawing again changed the stamp";
  EXPECT_EQ(again.pixels, last.pixels) << "drawing again changed the picture";
  int changedPictures = 0;
  for (const StampStep& step : steps) {
    step.change();
    StampedPicture now = StampAndDraw(g);
    ASSERT_TRUE(now.known) << step.what << ": the gump can no longer tell";
    if (now.pixels != last.pixels) {
      ++changedPictures;
      EXPECT_NE(now.stamp, last.stamp) << step.what << ": the picture changed, the stamp did not";
    }
    last = std::move(now);
  }
  EXPECT_GT(changedPictures, 0) << "no step changed the picture, so the table shows nothing";
}

}  // namespace gumptest
