/*
 * Computes the colour and trigonometry tables during static initialisation: the initialiser of
 * g_tablesBuilt calls BuildStartupTables, which runs the four builders. No builder reads another's
 * table, so their order is free, and running them again writes the same values.
 */
#include "render/pixel_tables.h"

#include <algorithm>
#include <cmath>

uint8_t ShadeTable[32][32];
uint32_t RadarShadeTables[3][32][32];
uint16_t BlendTables[kBlendTableCount][kBlendTableSize];
uint8_t GreyLevelTable[65536];
uint16_t GreyTable[32768];
int32_t SinTable256[256];
int32_t CosTable256[256];

namespace {

// Blends one pair of 5-bit channels in integer arithmetic and keeps the result in 0..31. With d =
// 20 and s = 10, level 1 gives 200 / 32 = 6, level 4 gives 15 + 6 = 21 and level 6 gives 10.
int BlendEntry(int level, int d, int s) {
  switch (level) {
    case 2: return std::min(31, d + s);
    case 3: return std::min(31, d + s + d * s / 32);
    case 4: return std::min(31, (d + s) / 2 + d * s / 32);
    case 5: return std::min(31, (d + s) / 4 + d * s / 32);
    case 6: return std::max(0, d - s);
    case 7: return std::max(0, s - d);
    default: return d * s / 32;  // level 1
  }
}

// Runs before main, so that no span ever reads an unbuilt table.
const bool g_tablesBuilt = (BuildStartupTables(), true);

}  // namespace

void BuildTrigTables() {
  // The step of 2pi/256 as the program has always stored it.
  constexpr double kStep = 0.024543692606171875;
  for (int i = 0; i < 256; ++i) {
    double a = i * kStep;
    SinTable256[i] = static_cast<int32_t>(std::sin(a) * 65536.0);
    CosTable256[i] = static_cast<int32_t>(std::cos(a) * 65536.0);
  }
}

void BuildBlendTables() {
  for (int level = 1; level <= kBlendTableCount; ++level)
    for (int d = 0; d < 32; ++d)
      for (int s = 0; s < 32; ++s)
        BlendTables[level - 1][d * 32 + s] = static_cast<uint16_t>(BlendEntry(level, d, s));
  for (int v = 0; v < 65536; ++v) {
    int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    GreyLevelTable[v] = static_cast<uint8_t>((r + g + b) / 3);
  }
}

void BuildChannelTables() {
  for (int d = 0; d < 32; ++d)
    for (int c = 0; c < 32; ++c) {
      uint32_t v = static_cast<uint32_t>(c * (32 - d) / 32);
      ShadeTable[d][c] = static_cast<uint8_t>(v);
      // The index order is the reverse of ShadeTable's: channel first, then darkness.
      RadarShadeTables[0][c][d] = v;
      RadarShadeTables[1][c][d] = v << 5;
      RadarShadeTables[2][c][d] = v << 10;
    }
}

void BuildGreyTable() {
  GreyTable[0] = 0;
  for (int v = 1; v < 32768; ++v) {
    int r = v >> 10, g = (v >> 5) & 31, b = v & 31;
    // The weights add up to 800, so white gives 248 / 8 = 31 and k stays within five bits.
    int k = ((536 * r + 104 * g + 160 * b) / 100) / 8;
    GreyTable[v] = static_cast<uint16_t>(k << 10 | k << 5 | k);
  }
}

void BuildStartupTables() {
  (void)g_tablesBuilt;
  BuildTrigTables();
  BuildBlendTables();
  BuildChannelTables();
  BuildGreyTable();
}
