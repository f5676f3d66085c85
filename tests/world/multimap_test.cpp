// "multimap.rle" read from a generated 64 x 32 file: sections scaled into the map area at the edges
// (the whole map, half, a section smaller than the area, zero and reversed widths), a land run that
// goes on into the next row, the 255 cap, and a copy cut short; and random files and sections
// counted as a pixel-by-pixel count of the decoded picture counts them.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <random>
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

// The land pixels of a file, decoded one pixel at a time, and counted into the cells one at a time.
struct Reference {
  std::vector<uint8_t> counts;
  int peak = 1;
};

Reference CountPixelByPixel(const std::vector<uint8_t>& file, const CourseSection& s) {
  Reference out;
  const int64_t W = file[0] | file[1] << 8 | file[2] << 16 | int64_t{file[3]} << 24;
  const int64_t H = file[4] | file[5] << 8 | file[6] << 16 | int64_t{file[7]} << 24;
  const int cw = std::max(s.cellsWide, 1), ch = std::max(s.cellsHigh, 1);
  out.counts.assign(static_cast<std::size_t>(cw) * ch, 0);
  const int64_t sx1 = W * s.x1 / kWorldUnitsWide, sx2 = W * s.x2 / kWorldUnitsWide;
  const int64_t sy1 = H * s.y1 / kWorldUnitsHigh, sy2 = H * s.y2 / kWorldUnitsHigh;
  if (W <= 0 || H <= 0 || sx2 <= sx1 || sy2 <= sy1) return out;
  const int64_t kx = int64_t{cw} * 256 / (sx2 - sx1), ky = int64_t{ch} * 256 / (sy2 - sy1);
  int64_t x = 0, y = 0;
  for (std::size_t i = 8; i < file.size() && y < H; ++i) {
    const bool land = file[i] & 0x80;
    for (int n = file[i] & 0x7F; n > 0 && y < H; --n) {
      if (land && x >= sx1 && x < sx2 && y >= sy1 && y < sy2) {
        const int64_t cx = std::min<int64_t>((x - sx1) * kx >> 8, cw - 1), cy = (y - sy1) * ky >> 8;
        if (cy < ch) {
          uint8_t& c = out.counts[static_cast<std::size_t>(cy * cw + cx)];
          c = static_cast<uint8_t>(std::min(255, c + 1));
          out.peak = std::max<int>(out.peak, c);
        }
      }
      if (++x == W) {
        x = 0;
        ++y;
      }
    }
  }
  return out;
}

TEST(MultimapTest, RandomFilesAndSectionsCountAsThePixelByPixelCount) {
  std::mt19937 random(2718);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  LandGrid grid;  // reused across sizes, as a course window resized keeps its grid
  for (int trial = 0; trial < 300; ++trial) {
    const int w = pick(1, 300), h = pick(1, 120);
    std::vector<uint8_t> file = {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), 0, 0,
                                 static_cast<uint8_t>(h), 0, 0, 0};
    // Short and long runs (up to 127, across rows), zero lengths, and sometimes a file cut short.
    const int longest = pick(0, 3) == 0 ? 127 : 12;
    const int64_t pixels = int64_t{w} * h * (pick(0, 4) == 0 ? 1 : 2) / 2;
    for (int64_t covered = 0; covered < pixels;) {
      const int n = pick(0, longest);
      file.push_back(static_cast<uint8_t>((pick(0, 1) ? 0x80 : 0) | n));
      covered += n;
    }
    CourseSection s;
    s.x1 = pick(-200, 5120);
    s.x2 = pick(0, 1) ? 5120 : pick(-100, 5400);
    s.y1 = pick(0, 3) == 0 ? pick(-200, 4096) : 0;
    s.y2 = pick(0, 1) ? 4096 : pick(-100, 4300);
    s.cellsWide = pick(0, 3) == 0 ? pick(1, 4) : pick(1, 700);
    s.cellsHigh = pick(0, 3) == 0 ? pick(1, 4) : pick(1, 300);
    SCOPED_TRACE(testing::Message() << "trial " << trial << ": " << w << " x " << h << ", section " << s.x1 << ","
                                    << s.y1 << " - " << s.x2 << "," << s.y2 << " into " << s.cellsWide << " x "
                                    << s.cellsHigh);
    const Reference want = CountPixelByPixel(file, s);
    ASSERT_EQ(Count(file, s, grid), want.peak);
    ASSERT_EQ(grid.counts, want.counts);
  }
}

}  // namespace
