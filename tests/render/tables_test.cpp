// The start-up tables at known entries: the blend levels, darkening by 32nds, the radar's shifted
// shades, grey levels and the 256-step sine and cosine.
#include <gtest/gtest.h>

#include "render/pixel_tables.h"

namespace {

TEST(StartupTables, BlendTablesAtKnownEntries) {
  struct Entry {
    int level, d, s, want;
  } entries[] = {
      {1, 16, 16, 8},  {1, 31, 31, 30}, {1, 0, 31, 0},                  // multiply
      {2, 3, 4, 7},    {2, 20, 20, 31},                                  // add, capped at 31
      {3, 10, 10, 23}, {3, 20, 20, 31},                                  // add and multiply
      {4, 10, 20, 21}, {4, 31, 31, 31},                                  // half the sum and multiply
      {5, 10, 20, 13}, {5, 0, 3, 0},                                     // a quarter of the sum and multiply
      {6, 20, 5, 15},  {6, 5, 20, 0},                                    // source from destination
      {7, 5, 20, 15},  {7, 20, 5, 0},                                    // destination from source
  };
  for (const Entry& e : entries)
    EXPECT_EQ(BlendTables[e.level - 1][e.d * 32 + e.s], e.want) << "level " << e.level << " d " << e.d << " s " << e.s;
}

TEST(StartupTables, ShadeAndRadarTablesAtKnownEntries) {
  EXPECT_EQ(ShadeTable[0][31], 31);
  EXPECT_EQ(ShadeTable[1][31], 30);
  EXPECT_EQ(ShadeTable[16][31], 15);
  EXPECT_EQ(ShadeTable[16][1], 0);
  for (int c = 0; c < 32; ++c) EXPECT_EQ(ShadeTable[31][c], 0) << "full darkness is black";
  // The censored-blood span reads row 31 - r as v * (r + 1) / 32: r = 15, v = 31 gives 15.
  EXPECT_EQ(ShadeTable[31 - 15][31], 15);
  // One lookup per channel, already in its place in a 5-5-5 pixel.
  EXPECT_EQ(RadarShadeTables[0][31][16], 15u);
  EXPECT_EQ(RadarShadeTables[1][31][16], 15u << 5);
  EXPECT_EQ(RadarShadeTables[2][31][16], 15u << 10);
  EXPECT_EQ(RadarShadeTables[2][31][0], 0x7C00u);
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
