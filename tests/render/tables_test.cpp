// The start-up tables against their formulas and the known values.
#include <gtest/gtest.h>

#include "render/pixel_tables.h"

namespace {

TEST(StartupTables, BlendTablesFollowTheirLevels) {
  auto at = [](int level, int d, int s) { return BlendTables[level - 1][d * 32 + s]; };
  for (int d = 0; d < 32; ++d)
    for (int s = 0; s < 32; ++s) {
      ASSERT_EQ(at(1, d, s), d * s / 32);
      ASSERT_EQ(at(2, d, s), std::min(31, d + s));
      ASSERT_EQ(at(3, d, s), std::min(31, d + s + d * s / 32));
      ASSERT_EQ(at(4, d, s), std::min(31, (d + s) / 2 + d * s / 32));
      ASSERT_EQ(at(5, d, s), std::min(31, (d + s) / 4 + d * s / 32));
      ASSERT_EQ(at(6, d, s), std::max(0, d - s));
      ASSERT_EQ(at(7, d, s), std::max(0, s - d));
    }
  EXPECT_EQ(at(2, 20, 20), 31);
  EXPECT_EQ(at(6, 20, 5), 15);
  EXPECT_EQ(at(7, 5, 20), 15);
}

TEST(StartupTables, ShadeAndRadarTables) {
  for (int d = 0; d < 32; ++d)
    for (int c = 0; c < 32; ++c) {
      ASSERT_EQ(ShadeTable[d][c], c * (32 - d) / 32);
      ASSERT_EQ(RadarShadeTables[0][c][d], ShadeTable[d][c]);
      ASSERT_EQ(RadarShadeTables[1][c][d], uint32_t{ShadeTable[d][c]} << 5);
      ASSERT_EQ(RadarShadeTables[2][c][d], uint32_t{ShadeTable[d][c]} << 10);
    }
  for (int c = 0; c < 32; ++c) EXPECT_EQ(ShadeTable[31][c], 0);
}

TEST(StartupTables, GreyTables) {
  EXPECT_EQ(GreyLevelTable[0x7FFF], 31);
  EXPECT_EQ(GreyLevelTable[0x7C00], 10);
  EXPECT_EQ(GreyLevelTable[0xFC00], 10) << "bit 15 is not a channel";
  EXPECT_EQ(GreyTable[0], 0);
  EXPECT_EQ(GreyTable[0x7FFF], 0x7FFF);
  EXPECT_EQ(GreyTable[0x7C00], 0x5294);
}

TEST(StartupTables, SineAndCosine) {
  EXPECT_EQ(CosTable256[0], 65536);
  EXPECT_EQ(SinTable256[0], 0);
  EXPECT_EQ(SinTable256[64], 65536);
  EXPECT_EQ(CosTable256[64], 0);
  EXPECT_EQ(CosTable256[128], -65536);
  EXPECT_EQ(SinTable256[128], 0);
  EXPECT_EQ(SinTable256[192], -65536);
  EXPECT_EQ(SinTable256[32], 46340);
}

}  // namespace
