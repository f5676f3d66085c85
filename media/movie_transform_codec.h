#pragma once
// The two transform video codecs: 16 x 16 macroblocks of four 8 x 8 luma blocks and one block of
// each chroma component, coded as dequantised DCT coefficients. Kind 3 (intra) has a byte-oriented
// coefficient code and flat-colour forms; kind 4 (predicted) copies macroblocks from the previous
// picture or codes them with DC prediction and MPEG-1 video's variable-length codes. Every read is
// bounded by the body: a frame that breaks the format answers false with the reason.
#include <cstdint>
#include <span>
#include <string>

#include "media/movie_colour.h"

struct MovieTransformHeader {
  int width = 0;
  int height = 0;
  int quality = 0;
  bool intra = false;   // kind 4: no copy flags
  bool studio = false;  // kind 4: the second colour conversion
};
constexpr size_t kMovieTransformHeaderBytes = 8;

// The header of a kind 3 or 4 body; false for a body under 8 bytes, a size that is not a positive
// multiple of 16 within the frame limits, or a quality over 100.
bool ParseMovieTransformHeader(std::span<const uint8_t> body, int kind, MovieTransformHeader* h, std::string* error);

// The scan: coefficient number i (0 the DC) is at natural position kMovieScanOrder[i]
// (vertical frequency * 8 + horizontal): the zig-zag scan, transposed.
extern const uint8_t kMovieScanOrder[64];
// The MPEG-1 default intra quantiser matrix, natural order.
extern const uint8_t kMovieIntraMatrix[64];

// Dequantisation tables, 16.16: the quantiser step of each position times its inverse-transform
// scale (MovieAanScale(u) * MovieAanScale(v) / 8).
void MovieBuildIntraDequant(int quality, int32_t table[64]);
void MovieBuildPredictedDequant(int quality, int32_t table[64]);
// The quantiser steps alone (16.16), which the tables are built from.
int32_t MovieIntraStep(int quality, int u, int v);
int32_t MoviePredictedStep(int quality, int position);
// A 16.16 value times an integer, rounded by the last bit shifted out.
inline int32_t MovieFixedMul(int32_t fixed, int32_t n) {
  int64_t p = static_cast<int64_t>(fixed) * n;
  return static_cast<int32_t>((p >> 16) + ((p >> 15) & 1));
}

struct MovieFrameTarget {
  uint16_t* pixels = nullptr;  // the frame surface being built
  const uint16_t* previous = nullptr;  // the previous picture (kind 4 copies)
  int pitch = 0;                // in 16-bit pixels
  bool wide = false;            // each pixel written twice
};

// Kind 3: `data` is the body after its header.
bool MovieDecodeIntraFrame(const MovieColourTables& colours, const int32_t dequant[64], std::span<const uint8_t> data,
                           int width, int height, const MovieFrameTarget& target, std::string* error);
// Kind 4.
bool MovieDecodePredictedFrame(const MovieColourTables& colours, const int32_t dequant[64],
                               std::span<const uint8_t> data, const MovieTransformHeader& header,
                               const MovieFrameTarget& target, std::string* error);

// Parts, for tests: the flat-colour fill and the conversion of decoded samples (full scale: the
// level above 128, halved into 7-bit samples on conversion).
void MovieFillFlatMacroblock(const MovieColourTables& colours, int32_t dcEntry, const int8_t luma[4], int8_t cb,
                             int8_t cr, uint16_t* dest, int pitch, bool wide);
void MovieConvertMacroblock(const MovieColourTables& colours, bool studio, const int32_t luma[4][64],
                            const int32_t* cb, const int32_t* cr, uint16_t* dest, int pitch, bool wide);
