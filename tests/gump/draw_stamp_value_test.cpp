// The draw stamp's number: equal bytes give equal stamps, and any of the small changes a window's
// picture goes through (a bit, two pixels swapped, a pixel moved by a row) gives another one, at
// every length on both sides of the long-run path.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "gump/draw_stamp.h"

namespace {

uint64_t StampOf(const std::vector<uint16_t>& pixels) {
  DrawStamp s;
  s.AddBytes(pixels.data(), pixels.size() * 2);
  return s.Value();
}

std::vector<uint16_t> RandomPixels(std::size_t n, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint16_t> p(n);
  for (uint16_t& v : p) v = static_cast<uint16_t>(random());
  return p;
}

TEST(DrawStampValue, EveryChangeOfAPictureMovesTheStamp) {
  for (std::size_t n : {1u, 3u, 4u, 15u, 16u, 17u, 31u, 32u, 33u, 48u, 100u, 257u, 1024u, 2050u}) {
    SCOPED_TRACE(n);
    const std::vector<uint16_t> base = RandomPixels(n, static_cast<uint32_t>(n));
    const uint64_t stamp = StampOf(base);
    EXPECT_EQ(StampOf(base), stamp) << "the same pixels";
    for (std::size_t i = 0; i < n; ++i) {
      for (int bit : {0, 7, 15}) {
        std::vector<uint16_t> p = base;
        p[i] ^= static_cast<uint16_t>(1u << bit);
        ASSERT_NE(StampOf(p), stamp) << "bit " << bit << " of pixel " << i;
      }
      if (i + 1 < n && base[i] != base[i + 1]) {
        std::vector<uint16_t> p = base;
        std::swap(p[i], p[i + 1]);
        ASSERT_NE(StampOf(p), stamp) << "pixels " << i << " and " << i + 1 << " swapped";
      }
      for (std::size_t row : {16u, 64u, 256u}) {
        if (i + row >= n || base[i] == base[i + row]) continue;
        std::vector<uint16_t> p = base;
        std::swap(p[i], p[i + row]);
        ASSERT_NE(StampOf(p), stamp) << "pixel " << i << " swapped with the one " << row << " further";
      }
    }
  }
}

TEST(DrawStampValue, StretchesSwappedMoveTheStamp) {
  // Two text lines of a list trade places: whole stretches of pixels swap, at every length and
  // distance a row can have.
  const std::vector<uint16_t> base = RandomPixels(4096, 7);
  const uint64_t stamp = StampOf(base);
  for (std::size_t length : {4u, 16u, 32u, 64u}) {
    for (std::size_t from : {0u, 16u, 100u}) {
      for (std::size_t distance : {length, 2 * length, std::size_t{256}, std::size_t{1024}}) {
        std::vector<uint16_t> p = base;
        std::swap_ranges(p.begin() + from, p.begin() + from + length, p.begin() + from + distance);
        EXPECT_NE(StampOf(p), stamp) << length << " pixels at " << from << " swapped with those " << distance
                                      << " further";
      }
    }
  }
}

TEST(DrawStampValue, ASparsePictureMovedByOnePixelMovesTheStamp) {
  // A transparent bitmap with one short text line, moved one pixel right: the same values, in
  // other places.
  std::vector<uint16_t> a(300 * 40, 0), b(300 * 40, 0);
  for (int x = 20; x < 60; ++x) a[10 * 300 + x] = b[10 * 300 + x + 1] = static_cast<uint16_t>(0x7FFF - x % 3);
  EXPECT_NE(StampOf(a), StampOf(b));
  EXPECT_NE(StampOf(a), StampOf(std::vector<uint16_t>(300 * 40, 0)));
}

TEST(DrawStampValue, TheOrderOfWhatIsAddedCounts) {
  DrawStamp ab, ba, a;
  ab.Add(1), ab.Add(2);
  ba.Add(2), ba.Add(1);
  a.Add(1);
  EXPECT_NE(ab.Value(), ba.Value());
  EXPECT_NE(ab.Value(), a.Value());
  DrawStamp t1, t2;
  t1.AddText("ab"), t1.AddText("c");
  t2.AddText("a"), t2.AddText("bc");
  EXPECT_NE(t1.Value(), t2.Value()) << "texts keep their lengths";
}

}  // namespace
