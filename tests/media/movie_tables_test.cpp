// The transform codecs' fixed tables against MPEG-1 video's, written out here by hand from the
// standard's tables (not taken from the decoder): the DC size codes, a run of the DCT coefficient
// codes with the end of block and the escape, the zig-zag scan (transposed, as the movie stores
// its coefficients) and the default intra quantiser matrix.
#include <gtest/gtest.h>

#include <string>

#include "media/movie_transform_codec.h"
#include "media/movie_vlc.h"

namespace {

// A code written as a string of bits, left-aligned in a look-ahead of `width` bits (the rest 0).
uint32_t LeftAligned(const std::string& code, int width) {
  uint32_t v = 0;
  for (char c : code) v = v << 1 | (c == '1' ? 1u : 0u);
  return v << (width - static_cast<int>(code.size()));
}

TEST(MovieTables, DcSizeCodesAreMpeg1s) {
  const char* luma[9] = {"100", "00", "01", "101", "110", "1110", "11110", "111110", "1111110"};
  const char* chroma[9] = {"00", "01", "10", "110", "1110", "11110", "111110", "1111110", "11111110"};
  for (bool isChroma : {false, true})
    for (int size = 0; size <= 8; ++size) {
      const std::string code = (isChroma ? chroma : luma)[size];
      int got = -1;
      const MovieDcSizeCode c = MovieLookupDcSize(LeftAligned(code, 9), isChroma, &got);
      EXPECT_EQ(got, size) << (isChroma ? "chroma " : "luma ") << code;
      EXPECT_EQ(c.length, code.size()) << code;
    }
}

TEST(MovieTables, CoefficientCodesAreMpeg1s) {
  struct Code {
    const char* bits;  // without the sign bit
    int run, level;
  };
  const Code codes[] = {
      {"11", 0, 1},          {"011", 1, 1},         {"0100", 0, 2},        {"0101", 2, 1},
      {"00101", 0, 3},       {"00111", 3, 1},       {"00110", 4, 1},       {"000110", 1, 2},
      {"000111", 5, 1},      {"000101", 6, 1},      {"000100", 7, 1},      {"0000110", 0, 4},
      {"0000100", 2, 2},     {"0000111", 8, 1},     {"0000101", 9, 1},     {"00100110", 0, 5},
      {"00100001", 0, 6},    {"00100101", 1, 3},    {"00100100", 3, 2},    {"00100111", 10, 1},
      {"00100011", 11, 1},   {"00100010", 12, 1},   {"00100000", 13, 1},   {"0000001010", 0, 7},
      {"0000001100", 1, 4},  {"0000001011", 2, 3},  {"0000001111", 4, 2},  {"0000001001", 5, 2},
      {"0000001110", 14, 1}, {"0000001101", 15, 1}, {"0000001000", 16, 1},
  };
  for (const Code& c : codes) {
    const MovieVlcEntry& e = MovieLookupCoefficient(LeftAligned(c.bits, 16));
    EXPECT_EQ(e.length, std::string(c.bits).size()) << c.bits;
    EXPECT_EQ(e.run, c.run) << c.bits;
    EXPECT_EQ(e.level, c.level) << c.bits;
  }
  const MovieVlcEntry& end = MovieLookupCoefficient(LeftAligned("10", 16));
  EXPECT_EQ(end.length, 2);
  EXPECT_EQ(end.level, 0) << "the end of block";
  const MovieVlcEntry& escape = MovieLookupCoefficient(LeftAligned("000001", 16));
  EXPECT_EQ(escape.length, 6);
  EXPECT_EQ(escape.level, 0) << "the escape";
}

TEST(MovieTables, TheScanIsTheZigZagTransposed) {
  // The zig-zag scan of MPEG-1, as row * 8 + column of the natural order.
  const int zigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                          12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                          35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                          58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
  for (int i = 0; i < 64; ++i) {
    const int transposed = (zigzag[i] % 8) * 8 + zigzag[i] / 8;
    EXPECT_EQ(kMovieScanOrder[i], transposed) << "coefficient " << i;
  }
}

TEST(MovieTables, TheIntraMatrixIsMpeg1sDefault) {
  const int matrix[64] = {8,  16, 19, 22, 26, 27, 29, 34, 16, 16, 22, 24, 27, 29, 34, 37,
                          19, 22, 26, 27, 29, 34, 34, 38, 22, 22, 26, 27, 29, 34, 37, 40,
                          22, 26, 27, 29, 32, 35, 40, 48, 26, 27, 29, 32, 35, 40, 48, 58,
                          26, 27, 29, 34, 38, 46, 56, 69, 27, 29, 35, 38, 46, 56, 69, 83};
  for (int i = 0; i < 64; ++i) EXPECT_EQ(kMovieIntraMatrix[i], matrix[i]) << "position " << i;
  // The predicted codec's step at quality 43 is the matrix entry times (107 - 43) / 16 = 4.
  EXPECT_EQ(MoviePredictedStep(43, 9), 16 * (4 << 16));
}

}  // namespace
