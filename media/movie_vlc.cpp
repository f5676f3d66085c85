/*
 * Decodes variable-length codes by direct lookup: the next bits of the stream index a table whose
 * entry gives the code's length and meaning. The tables are expanded once, on first use, from
 * short code lists, by repeating an entry for all values of the bits after its code. The same
 * lists also feed a reverse index from run and level to code. A decoder peeks, looks up, then
 * consumes only the length returned; the sign bit of a coefficient is left for it to read.
 */
#include "media/movie_vlc.h"

#include <array>
#include <vector>

namespace {

// (code, length, run, level); each code is followed by a sign bit in the stream.
const MovieVlcCode kCoefficientCodes[] = {
    {0b11, 2, 0, 1},
    {0b011, 3, 1, 1},
    {0b0100, 4, 0, 2},
    {0b0101, 4, 2, 1},
    {0b00101, 5, 0, 3},
    {0b00111, 5, 3, 1},
    {0b00110, 5, 4, 1},
    {0b000110, 6, 1, 2},
    {0b000111, 6, 5, 1},
    {0b000101, 6, 6, 1},
    {0b000100, 6, 7, 1},
    {0b0000110, 7, 0, 4},
    {0b0000100, 7, 2, 2},
    {0b0000111, 7, 8, 1},
    {0b0000101, 7, 9, 1},
    {0b00100110, 8, 0, 5},
    {0b00100001, 8, 0, 6},
    {0b00100101, 8, 1, 3},
    {0b00100100, 8, 3, 2},
    {0b00100111, 8, 10, 1},
    {0b00100011, 8, 11, 1},
    {0b00100010, 8, 12, 1},
    {0b00100000, 8, 13, 1},
    {0b0000001010, 10, 0, 7},
    {0b0000001100, 10, 1, 4},
    {0b0000001011, 10, 2, 3},
    {0b0000001111, 10, 4, 2},
    {0b0000001001, 10, 5, 2},
    {0b0000001110, 10, 14, 1},
    {0b0000001101, 10, 15, 1},
    {0b0000001000, 10, 16, 1},
    {0b000000011101, 12, 0, 8},
    {0b000000011000, 12, 0, 9},
    {0b000000010011, 12, 0, 10},
    {0b000000010000, 12, 0, 11},
    {0b000000011011, 12, 1, 5},
    {0b000000010100, 12, 2, 4},
    {0b000000011100, 12, 3, 3},
    {0b000000010010, 12, 4, 3},
    {0b000000011110, 12, 6, 2},
    {0b000000010101, 12, 7, 2},
    {0b000000010001, 12, 8, 2},
    {0b000000011111, 12, 17, 1},
    {0b000000011010, 12, 18, 1},
    {0b000000011001, 12, 19, 1},
    {0b000000010111, 12, 20, 1},
    {0b000000010110, 12, 21, 1},
    {0b0000000011010, 13, 0, 12},
    {0b0000000011001, 13, 0, 13},
    {0b0000000011000, 13, 0, 14},
    {0b0000000010111, 13, 0, 15},
    {0b0000000010110, 13, 1, 6},
    {0b0000000010101, 13, 1, 7},
    {0b0000000010100, 13, 2, 5},
    {0b0000000010011, 13, 3, 4},
    {0b0000000010010, 13, 5, 3},
    {0b0000000010001, 13, 9, 2},
    {0b0000000010000, 13, 10, 2},
    {0b0000000011111, 13, 22, 1},
    {0b0000000011110, 13, 23, 1},
    {0b0000000011101, 13, 24, 1},
    {0b0000000011100, 13, 25, 1},
    {0b0000000011011, 13, 26, 1},
    {0b00000000011111, 14, 0, 16},
    {0b00000000011110, 14, 0, 17},
    {0b00000000011101, 14, 0, 18},
    {0b00000000011100, 14, 0, 19},
    {0b00000000011011, 14, 0, 20},
    {0b00000000011010, 14, 0, 21},
    {0b00000000011001, 14, 0, 22},
    {0b00000000011000, 14, 0, 23},
    {0b00000000010111, 14, 0, 24},
    {0b00000000010110, 14, 0, 25},
    {0b00000000010101, 14, 0, 26},
    {0b00000000010100, 14, 0, 27},
    {0b00000000010011, 14, 0, 28},
    {0b00000000010010, 14, 0, 29},
    {0b00000000010001, 14, 0, 30},
    {0b00000000010000, 14, 0, 31},
    {0b000000000011000, 15, 0, 32},
    {0b000000000010111, 15, 0, 33},
    {0b000000000010110, 15, 0, 34},
    {0b000000000010101, 15, 0, 35},
    {0b000000000010100, 15, 0, 36},
    {0b000000000010011, 15, 0, 37},
    {0b000000000010010, 15, 0, 38},
    {0b000000000010001, 15, 0, 39},
    {0b000000000010000, 15, 0, 40},
    {0b000000000011111, 15, 1, 8},
    {0b000000000011110, 15, 1, 9},
    {0b000000000011101, 15, 1, 10},
    {0b000000000011100, 15, 1, 11},
    {0b000000000011011, 15, 1, 12},
    {0b000000000011010, 15, 1, 13},
    {0b000000000011001, 15, 1, 14},
    {0b0000000000010011, 16, 1, 15},
    {0b0000000000010010, 16, 1, 16},
    {0b0000000000010001, 16, 1, 17},
    {0b0000000000010000, 16, 1, 18},
    {0b0000000000010100, 16, 6, 3},
    {0b0000000000011010, 16, 11, 2},
    {0b0000000000011001, 16, 12, 2},
    {0b0000000000011000, 16, 13, 2},
    {0b0000000000010111, 16, 14, 2},
    {0b0000000000010110, 16, 15, 2},
    {0b0000000000010101, 16, 16, 2},
    {0b0000000000011111, 16, 27, 1},
    {0b0000000000011110, 16, 28, 1},
    {0b0000000000011101, 16, 29, 1},
    {0b0000000000011100, 16, 30, 1},
    {0b0000000000011011, 16, 31, 1},
};

// The index is the size, the number of difference bits that follow. Seven 1 bits start no luma
// code; for chroma it takes eight.
const MovieDcSizeCode kLumaDc[9] = {{0b100, 3}, {0b00, 2}, {0b01, 2}, {0b101, 3}, {0b110, 3},
                                    {0b1110, 4}, {0b11110, 5}, {0b111110, 6}, {0b1111110, 7}};
const MovieDcSizeCode kChromaDc[9] = {{0b00, 2}, {0b01, 2}, {0b10, 2}, {0b110, 3}, {0b1110, 4},
                                      {0b11110, 5}, {0b111110, 6}, {0b1111110, 7}, {0b11111110, 8}};

// Entries that no code reaches keep length 0, which the decoder takes as a broken stream.
struct Tables {
  std::vector<MovieVlcEntry> coefficient = std::vector<MovieVlcEntry>(1u << 16);
  std::array<int8_t, 512> lumaDc{}, chromaDc{};
  std::array<std::array<const MovieVlcCode*, 41>, 32> byPair{};
  Tables() {
    // Writes e to each 16-bit value that starts with the code. Code 011 of length 3 fills 8192
    // entries from 24576. No code is the start of another, so the fills do not overlap and their
    // order is free.
    auto fill = [&](uint32_t bits, int length, MovieVlcEntry e) {
      uint32_t first = bits << (16 - length), count = 1u << (16 - length);
      for (uint32_t i = 0; i < count; ++i) coefficient[first + i] = e;
    };
    // Level 0 marks the two special codes, as the listed pairs have levels of 1 or more; the
    // length then tells them apart.
    fill(kMovieEndOfBlockCode, 2, {2, 0, 0});
    fill(kMovieEscapeCode, 6, {6, 0, 0});
    for (const MovieVlcCode& c : kCoefficientCodes) {
      fill(c.bits, c.length, {c.length, c.run, c.level});
      // Points into the constant list, so the pointer stays valid for the whole program. The array
      // bounds fit the list's highest run, 31, and highest level, 40.
      byPair[c.run][c.level] = &c;
    }
    // Must come before the fills: 0 is a real size, so an unmatched look-ahead needs -1.
    lumaDc.fill(-1);
    chromaDc.fill(-1);
    for (int s = 0; s < 9; ++s) {
      for (int pass = 0; pass < 2; ++pass) {
        const MovieDcSizeCode& c = pass ? kChromaDc[s] : kLumaDc[s];
        auto& t = pass ? chromaDc : lumaDc;
        // The same expansion over 9 bits: luma size 0, code 100, fills 64 entries from 256.
        uint32_t first = static_cast<uint32_t>(c.bits) << (9 - c.length), count = 1u << (9 - c.length);
        for (uint32_t i = 0; i < count; ++i) t[first + i] = static_cast<int8_t>(s);
      }
    }
  }
};
const Tables& T() {
  // Built by the first caller; the language makes that initialisation happen once even with
  // several threads.
  static const Tables t;
  return t;
}

}  // namespace

std::span<const MovieVlcCode> MovieCoefficientCodes() { return kCoefficientCodes; }

std::span<const MovieDcSizeCode> MovieDcSizeCodes(bool chroma) { return chroma ? kChromaDc : kLumaDc; }

// The code has to sit at the top of the 16 bits, with whatever follows it below. The mask keeps
// the index inside the table.
const MovieVlcEntry& MovieLookupCoefficient(uint32_t peek16) { return T().coefficient[peek16 & 0xFFFF]; }

MovieDcSizeCode MovieLookupDcSize(uint32_t peek9, bool chroma, int* size) {
  int s = (chroma ? T().chromaDc : T().lumaDc)[peek9 & 511];
  *size = s;
  // size is already -1 here, so a caller can test either that or the zero length.
  if (s < 0) return {0, 0};
  return (chroma ? kChromaDc : kLumaDc)[s];
}

const MovieVlcCode* MovieFindCoefficientCode(int run, int level) {
  // level is the magnitude, without its sign. The check keeps the index in bounds; pairs inside it
  // can still have no code, such as run 2 level 6, and give null too.
  if (run < 0 || run > 31 || level < 1 || level > 40) return nullptr;
  return T().byPair[static_cast<size_t>(run)][static_cast<size_t>(level)];
}
