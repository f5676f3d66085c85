// The textured row, eight pixels a step where the processor allows, against the plain loop: the
// same pixels for every length, direction, wrap and darkness, and nothing written past the row;
// two rows joined in one pass against the two drawn one after the other, at every split.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "scene/textured_row.h"

namespace {

constexpr uint16_t kSentinel = 0xFFFF;  // no shaded texel has the top bit

struct RowCase {
  const char* name;
  int32_t size;
  int32_t u, v, light;  // in whole texels and darkness rows; the steps in 1/4096
  int32_t du, dv, dl;
};

const std::vector<RowCase>& RowCases() {
  static const std::vector<RowCase> cases = {
      {"level", 64, 10, 20, 5, 4096, 0, 0},
      {"down the square's diagonal", 128, 0, 0, 0, 2979, 2979, 1500},
      {"backwards past the left edge", 64, 2, 63, 31, -5000, -700, -2000},
      {"wrapping past the far corner", 64, 60, 60, 9, 6000, 6000, 300},
      {"onto the last texel of 128", 128, 120, 127, 16, 4096, 0, 90},
      {"darkness stepping past 31", 64, 0, 0, 31, 1000, 1000, 400},
      {"darkness stepping below 0", 128, 5, 5, 0, 1000, 3000, -400},
      {"fractions only", 64, 0, 0, 0, 17, 3, 1},
  };
  return cases;
}

TexturedRow RowOf(const RowCase& c, const std::vector<uint8_t>& texels) {
  TexturedRow row;
  row.texels = texels.data();
  row.mask = c.size - 1;
  row.shift = c.size == 64 ? 6 : 7;
  row.u = c.u << kTexturedRowFix;
  row.v = c.v << kTexturedRowFix;
  row.light = c.light << kTexturedRowFix;
  row.du = c.du;
  row.dv = c.dv;
  row.dl = c.dl;
  return row;
}

std::vector<uint8_t> RandomTexels() {
  std::mt19937 rng(3);
  std::vector<uint8_t> texels(2 * 128 * 128);
  for (auto& b : texels) b = static_cast<uint8_t>(rng());
  return texels;
}

TEST(TexturedRow, EightAtATimeGivesThePlainLoopsPixels) {
  const std::vector<uint8_t> texels = RandomTexels();
  for (const RowCase& c : RowCases()) {
    const TexturedRow row = RowOf(c, texels);
    for (int32_t n = 0; n <= 45; ++n) {
      std::vector<uint16_t> got(n + 9, kSentinel), want(n + 9, kSentinel);
      DrawTexturedRow(got.data(), n, row);
      DrawTexturedRowPlain(want.data(), n, row);
      ASSERT_EQ(got, want) << c.name << ", " << n << " pixels";
      for (int32_t i = n; i < n + 9; ++i) ASSERT_EQ(got[i], kSentinel) << c.name << ": written past the row";
    }
  }
}

// Both rows sample the same square (a cell's two triangles share its texture).
TEST(TexturedRow, TwoRowsJoinedGiveThePixelsOfTheTwoDrawnInTurn) {
  const std::vector<uint8_t> texels = RandomTexels();
  const std::vector<RowCase>& cases = RowCases();
  for (size_t i = 0; i < cases.size(); ++i) {
    const RowCase& a = cases[i];
    const RowCase& b = cases[(i + 3) % cases.size()];
    if (a.size != b.size) continue;
    const TexturedRow first = RowOf(a, texels), second = RowOf(b, texels);
    for (int32_t n = 0; n <= 40; ++n)
      for (int32_t split = 0; split <= n; ++split)
        for (int32_t under : {0, 1, 3}) {
          // The second begins `under` pixels under the first's end, as the second triangle's row
          // on the right overlaps the first's.
          const int32_t secondStart = std::max(split - under, 0);
          std::vector<uint16_t> got(n + 9, kSentinel), plain(n + 9, kSentinel), want(n + 9, kSentinel);
          DrawJoinedTexturedRows(got.data(), split, n, first, second, secondStart);
          DrawJoinedTexturedRowsPlain(plain.data(), split, n, first, second, secondStart);
          DrawTexturedRowPlain(want.data(), split, first);
          DrawTexturedRowPlain(want.data() + secondStart, n - secondStart, second);
          DrawTexturedRowPlain(want.data(), split, first);
          ASSERT_EQ(got, want) << a.name << " then " << b.name << ", " << n << " pixels split at " << split << ", "
                               << under << " under";
          ASSERT_EQ(plain, want) << a.name << " then " << b.name << " (plain), " << n << " pixels split at " << split;
        }
  }
}

}  // namespace
