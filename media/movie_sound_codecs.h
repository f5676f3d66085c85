#pragma once
// The movie's sound decoders. Output is always interleaved 16-bit signed stereo (4 bytes a frame).
//  - Block ADPCM: blocks of 28 sample frames, 15 bytes mono or 30 bytes stereo, each with a 2-bit
//    prediction filter and a 4-bit shift per channel; the history (newest and previous sample per
//    channel) comes from the chunk's prefix.
//  - IMA ADPCM: one stereo frame a byte (left code in the high nibble), state kept across chunks.
//  - PCM: a sample-frame count, then 16-bit samples (mono ones go to both channels).
#include <cstddef>
#include <cstdint>
#include <span>

#include "media/movie_format.h"

struct BlockAdpcmHistory {
  int32_t newest = 0;
  int32_t previous = 0;
};

// Weights of the four filters (newest, previous sample), in 1/256.
extern const int32_t kBlockAdpcmWeightNewest[4];
extern const int32_t kBlockAdpcmWeightPrevious[4];

// One block-ADPCM sample: code -8..7, shift 0..15, filter 0..3; updates the history.
int16_t BlockAdpcmSample(int code, int shift, int filter, BlockAdpcmHistory& h);

// Decodes ceil(frames / 28) blocks from `blocks` (15 bytes each) into out (2 * 28 samples a block),
// each value on both channels. *position advances by 28 a block; decoding starts at block
// *position / 28. Blocks that do not fit `blocks` are not decoded. Answers sample frames written.
size_t MovieDecodeBlockAdpcmMono(size_t frames, size_t* position, BlockAdpcmHistory& history,
                                 std::span<const uint8_t> blocks, int16_t* out);
// The same for 30-byte stereo blocks.
size_t MovieDecodeBlockAdpcmStereo(size_t frames, size_t* position, BlockAdpcmHistory& left,
                                   BlockAdpcmHistory& right, std::span<const uint8_t> blocks, int16_t* out);

// IMA ADPCM state of one channel.
struct ImaChannel {
  int32_t predictor = 0;
  int32_t stepIndex = 0;
};
extern const int16_t kImaStepTable[89];
extern const int8_t kImaIndexTable[16];
int16_t ImaDecodeNibble(int code, ImaChannel& c);
// Decodes one stereo frame from each byte into out (2 samples a byte).
void ImaAdpcmDecodeStereo(std::span<const uint8_t> data, int16_t* out, ImaChannel& left, ImaChannel& right);

// State kept by the player across sound chunks (the IMA state lasts the whole movie).
struct MovieSoundState {
  ImaChannel imaLeft, imaRight;
};

// Decodes one sound data body into out (capacity in bytes). Answers the bytes written, or -1 when
// the body is malformed (a PCM count past its body, a block-ADPCM body under 12 bytes), the output
// would not fit the capacity, or the compression is unknown. An empty result (0) is valid.
int64_t DecodeMovieSound(const MovieSoundFormat& format, std::span<const uint8_t> body, int16_t* out,
                         size_t capacityBytes, MovieSoundState& state);
