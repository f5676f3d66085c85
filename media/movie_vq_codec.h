#pragma once
// The vector-quantisation video codec: 8-bit palette pictures of 4 x 4 blocks. A key frame carries
// a palette and the whole picture, LZ-compressed; a delta frame rebuilds every block from the
// previous picture moved by a motion vector or from a codebook of raw and four-colour blocks sent
// with it. Every count, size, index and bit read is checked against the body: a frame that breaks
// one decodes nothing (the pictures stay as they were) and answers false with the reason.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "media/movie_colour.h"

constexpr int kMovieMaxFrameWidth = 1024;
constexpr int kMovieMaxFrameHeight = 768;

struct MovieVqState {
  int width = 0;
  int height = 0;
  bool haveKeyFrame = false;
  std::vector<uint8_t> current, previous;  // width x height palette indices (rounded up to 16)
  std::vector<uint32_t> blockMap;
  std::vector<int32_t> motionOffsets, motionDx, motionDy;
  std::vector<uint8_t> codebook;  // 16 bytes a block
  std::vector<int32_t> rowTable;  // entry k = (k - height) * width
  std::array<uint8_t, 768> palette{};
  std::array<uint32_t, 256> lookup{};  // screen pixel of each index (twice, for doubled width)
  // Work buffers that keep their capacity, so decoding allocates nothing once sizes are known.
  std::vector<uint8_t> scratchPicture;
  std::vector<uint32_t> scratchMap;
};

// Decompressed size from the LZ header, and with `decode` the data unpacked into out (at most
// outCapacity bytes). -1 when the stream is broken: a command or its literals past the input, output
// past outCapacity, or a back-copy reaching before the output's start. 0 for no input.
int64_t MovieLzUnpack(std::span<const uint8_t> in, uint8_t* out, size_t outCapacity, bool decode);

// Key frame header: width, height and the palette (brightness-scaled into the state). False (with
// the reason) for a size that is not positive, not a multiple of 4 or over the limits, a palette
// count over 256 or past the body.
bool MovieSetPalette(MovieVqState& s, std::span<const uint8_t> body, int brightness, std::string* error);
// Allocates the pictures for the key frame's size and unpacks its picture.
bool MovieDecodeKeyFrame(MovieVqState& s, std::span<const uint8_t> body, std::string* error);
// Builds the new current picture from the previous one.
bool MovieDecodeDeltaFrame(MovieVqState& s, std::span<const uint8_t> body, std::string* error);

// Unpacks count values of `bits` bits (LSB first) from data; false when they do not all lie in it.
bool MovieUnpackBits(uint32_t* out, std::span<const uint8_t> data, size_t count, int bits);
void MovieBuildPixelLookup(MovieVqState& s, const MoviePixelFormat& f, bool doubled);
// Writes the current picture into a surface (pitch in 16-bit pixels), each pixel twice when doubled.
void MovieOutputVqFrame(const MovieVqState& s, uint16_t* pixels, int pitch, bool doubled);
void MovieDoublePixels8(const uint8_t* src, uint8_t* dest, size_t count);
