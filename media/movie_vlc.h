#pragma once
// The variable-length codes of the predicted transform codec, those of MPEG-1 video: the DC size
// codes of luma and chroma and the DCT coefficient table for coefficients after the first (end of
// block "10", run 0 level 1 "11", escape "000001"). One table serves the decoder and the encoder.
#include <cstdint>
#include <span>

struct MovieVlcCode {
  uint16_t bits;   // the code, right-aligned
  uint8_t length;  // in bits, without the sign bit
  uint8_t run;
  uint8_t level;
};

std::span<const MovieVlcCode> MovieCoefficientCodes();  // the (run, level) codes
constexpr uint16_t kMovieEndOfBlockCode = 0b10;         // 2 bits
constexpr uint16_t kMovieEscapeCode = 0b000001;         // 6 bits
// DC size codes, index = size 0..8: {bits, length}.
struct MovieDcSizeCode {
  uint16_t bits;
  uint8_t length;
};
std::span<const MovieDcSizeCode> MovieDcSizeCodes(bool chroma);

// Decoding by a 16-bit look-ahead: what the code at the top of `peek16` stands for.
struct MovieVlcEntry {
  uint8_t length = 0;  // 0: no code starts with these bits
  uint8_t run = 0;
  uint8_t level = 0;   // 0 with length 2: end of block; 0 with length 6: escape
};
const MovieVlcEntry& MovieLookupCoefficient(uint32_t peek16);
// DC size from a 9-bit look-ahead; length 0 when none matches.
MovieDcSizeCode MovieLookupDcSize(uint32_t peek9, bool chroma, int* size);
// The code of (run, level), or null when the pair has none (then it is escaped).
const MovieVlcCode* MovieFindCoefficientCode(int run, int level);
