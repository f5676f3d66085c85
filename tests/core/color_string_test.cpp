// Colours from their channels and the colour strings of "ks.cfg".
#include <gtest/gtest.h>

#include <vector>

#include "core/color_string.h"

namespace {

// Packs 8-bit channels into 15-bit colours, keeping the upper five bits of each, and reads the
// same colours from text. A channel of 7 therefore becomes 7 >> 3 = 0.
TEST(ColorString, RgbTo16) {
  EXPECT_EQ(RGBTo16(255, 255, 255), 0x7FFF);
  EXPECT_EQ(RGBTo16(7, 7, 7), 0);
  EXPECT_EQ(RGBTo16(0x1FF, 0, 0), 0x7C00) << "only the low 8 bits count";
}

TEST(ColorString, ParseColorString) {
  struct Case {
    const char* text;
    int32_t want;
  };
  // Digits fill the channels from red on: "#12" is red 0x12, 0x12 >> 3 = 2, and 2 << 10 = 0x0800.
  // Negative numbers come back unchanged.
  for (Case c : std::vector<Case>{{"#FF0000", 0x7C00},
                                  {"#00ff00", 0x03E0},
                                  {"#0000FF", 0x001F},
                                  {"16711680", 0x7C00},
                                  {"-53", -53},
                                  {"#12", 0x0800},
                                  {"#zz00ff", 0x001F},
                                  {"", 0},
                                  {"#", 0},
                                  {"hello", 0},
                                  {"99999999999999999999", 0x7FFF}}) {
    EXPECT_EQ(ParseColorString(c.text), c.want) << c.text;
  }
}

}  // namespace
