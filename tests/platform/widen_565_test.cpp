// The 5-6-5 widening into the window's 32-bit pixels, against each channel's rule (its top bits
// repeated into its low bits) for the channel orders X servers use, at every length that a vector
// step and its tail can split, with nothing written past the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/widen_565.h"

namespace {

uint32_t Expected(uint16_t v, int rShift, int gShift, int bShift, uint32_t fill) {
  const uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
  return (r << 3 | r >> 2) << rShift | (g << 2 | g >> 4) << gShift | (b << 3 | b >> 2) << bShift | fill;
}

TEST(Widen565Test, EveryChannelOrderAndLengthMatchesTheChannelRule) {
  struct Order {
    const char* what;
    int r, g, b;
    uint32_t fill;
  } const orders[] = {
      {"ARGB (the usual X visual)", 16, 8, 0, 0xFF000000u},
      {"ABGR", 0, 8, 16, 0xFF000000u},
      {"XRGB without alpha", 16, 8, 0, 0},
      {"RGBA", 24, 16, 8, 0xFFu},
  };
  std::mt19937 random(565);
  std::vector<uint16_t> in(80);
  for (uint16_t& p : in) p = static_cast<uint16_t>(random());
  in[0] = 0x0000;
  in[1] = 0xFFFF;
  in[2] = 0xF800;
  in[3] = 0x07E0;
  in[4] = 0x001F;
  constexpr uint32_t kUntouched = 0x12345678u;
  for (const Order& o : orders) {
    SCOPED_TRACE(o.what);
    for (size_t n = 0; n <= 70; ++n) {
      std::vector<uint32_t> out(n + 9, kUntouched);
      platform::sdl::Widen565(out.data(), in.data() + (n % 3), n, o.r, o.g, o.b, o.fill);
      for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(out[i], Expected(in[i + n % 3], o.r, o.g, o.b, o.fill)) << "length " << n << ", pixel " << i;
      for (size_t i = n; i < out.size(); ++i) ASSERT_EQ(out[i], kUntouched) << "length " << n << ", past the end " << i;
    }
  }
}

}  // namespace
