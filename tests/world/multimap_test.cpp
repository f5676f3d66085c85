// "multimap.rle" read from a generated 64 x 32 file: sections scaled into the map area at the edges
// (the whole map, half, a section smaller than the area, zero and reversed widths), a land run that
// goes on into the next row, the 255 cap, and a copy cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "world/multimap.h"

namespace {

constexpr int kW = 64, kH = 32;

// Runs of a land picture, row by row; runs cross rows where the land does.
std::vector<uint8_t> Encode(const std::function<bool(int x, int y)>& land) {
  std::vector<uint8_t> file = {kW, 0, 0, 0, kH, 0, 0, 0};
  bool current = land(0, 0);
  int length = 0;
  auto flush = [&] {
    while (length > 0) {
      const int n = std::min(length, 127);
      file.push_back(static_cast<uint8_t>((current ? 0x80 : 0) | n));
      length -= n;
    }
  };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (land(x, y) != current) {
        flush();
        current = !current;
      }
      ++length;
    }
  flush();
  return file;
}

int Count(const std::vector<uint8_t>& file, CourseSection s, LandGrid& grid) {
  std::optional<MultimapView> map = ReadMultimap(file);
  EXPECT_TRUE(map.has_value());
  return map ? CountSectionLand(*map, s, grid) : 0;
}

int Sum(const LandGrid& g) {
  int sum = 0;
  for (uint8_t c : g.counts) sum += c;
  return sum;
}

// The left half of the map is land.
bool LeftHalf(int x, int) { return x < kW / 2; }

TEST(MultimapTest, SectionsScaleIntoTheMapArea) {
  const std::vector<uint8_t> file = Encode(LeftHalf);
  struct Case {
    const char* name;
    CourseSection section;
    int peak, sum;
    int cellX, cellY, cellCount;  // one cell checked
  } cases[] = {
      {"whole map, one cell a pixel", {0, 0, 5120, 4096, 64, 32}, 1, 32 * 32, 31, 5, 1},
      {"whole map, halved", {0, 0, 5120, 4096, 32, 16}, 4, 32 * 32, 15, 3, 4},
      {"right half: no land", {2560, 0, 5120, 4096, 32, 32}, 1, 0, 0, 0, 0},
      {"a quarter grown into the area", {0, 0, 1280, 1024, 64, 32}, 1, 16 * 8, 63, 31, 0},
      {"zero width", {1000, 0, 1000, 4096, 64, 32}, 1, 0, 0, 0, 0},
      {"reversed", {4000, 0, 1000, 4096, 64, 32}, 1, 0, 0, 0, 0},
      {"one cell", {0, 0, 5120, 4096, 1, 1}, 255, 255, 0, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LandGrid grid;
    EXPECT_EQ(Count(file, c.section, grid), c.peak);
    EXPECT_EQ(Sum(grid), c.sum);
    EXPECT_EQ(grid.counts[static_cast<std::size_t>(c.cellY) * c.section.cellsWide + c.cellX], c.cellCount);
  }
  // Growing a quarter four times: every land pixel reaches one cell, four cells apart, the rest stay 0.
  LandGrid grid;
  Count(file, {0, 0, 1280, 1024, 64, 32}, grid);
  EXPECT_EQ(grid.counts[0], 1);
  EXPECT_EQ(grid.counts[1], 0);
  EXPECT_EQ(grid.counts[4], 1);
  EXPECT_EQ(grid.counts[64], 0);
  EXPECT_EQ(grid.counts[4 * 64], 1);
}

TEST(MultimapTest, ARunGoesOnIntoTheNextRowAndACutCopyStopsAtItsEnd) {
  // Land from (60, 0) to (5, 1): one run of 10 across the row's end.
  std::vector<uint8_t> file = {kW, 0, 0, 0, kH, 0, 0, 0, 60, 0x80 | 10};
  LandGrid grid;
  EXPECT_EQ(Count(file, {0, 0, 5120, 4096, 64, 32}, grid), 1);
  EXPECT_EQ(Sum(grid), 10);
  EXPECT_EQ(grid.counts[63], 1);
  EXPECT_EQ(grid.counts[64 + 5], 1);
  EXPECT_EQ(grid.counts[64 + 6], 0);
  // Zero lengths do nothing.
  file.insert(file.begin() + 8, {0x00, 0x80});
  Count(file, {0, 0, 5120, 4096, 64, 32}, grid);
  EXPECT_EQ(Sum(grid), 10);

  // A copy cut after its first rows: those rows only.
  const std::vector<uint8_t> whole = Encode([](int, int y) { return y % 2 == 0; });
  const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 8 + 4);  // rows 0 to 3
  Count(cut, {0, 0, 5120, 4096, 64, 32}, grid);
  EXPECT_EQ(Sum(grid), 2 * 64);
  EXPECT_FALSE(ReadMultimap(std::vector<uint8_t>{1, 2, 3}).has_value());
  // A file whose header promises more than its runs fill is read as far as it goes.
  std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80 | 127};
  Count(huge, {0, 0, 5120, 4096, 16, 16}, grid);
  EXPECT_LE(Sum(grid), 127);
}

}  // namespace
