/*
 * Turns one sound body into interleaved 16-bit stereo. DecodeMovieSound gets the output size,
 * checks it against the caller's capacity and branches on the compression. The block decoders walk
 * whole blocks through ForEachBlock and pass each nibble to BlockAdpcmSample, with a history read
 * anew from each body. The IMA path keeps its state in the caller's MovieSoundState, so those
 * bodies must be decoded in file order, once each.
 */
#include "media/movie_sound_codecs.h"

#include <algorithm>

#include "core/le_bytes.h"

const int32_t kBlockAdpcmWeightNewest[4] = {0, 240, 460, 392};
const int32_t kBlockAdpcmWeightPrevious[4] = {0, 0, -208, -220};

const int16_t kImaStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
const int8_t kImaIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

namespace {
constexpr size_t kBlockFrames = 28;

int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }
}  // namespace

// Adds the scaled code to a prediction from the last two outputs, in 1/256 of a sample; the 128
// rounds to nearest. With code 1, shift 8, filter 1 and newest 100, the sum is 4096 + 24000 + 128
// = 28224, and the shift by 8 gives 110.
int16_t BlockAdpcmSample(int code, int shift, int filter, BlockAdpcmHistory& h) {
  // The nibble in the top four bits of a word, shifted down arithmetically.
  int32_t term = static_cast<int32_t>(static_cast<uint32_t>(code & 0xF) << 28) >> ((shift & 15) + 8);
  int f = filter & 3;
  int64_t v = (static_cast<int64_t>(term) + static_cast<int64_t>(kBlockAdpcmWeightNewest[f]) * h.newest +
               static_cast<int64_t>(kBlockAdpcmWeightPrevious[f]) * h.previous + 128) >>
              8;
  int16_t out = Clamp16(static_cast<int32_t>(std::clamp<int64_t>(v, -32768, 32767)));
  // The history takes the clamped output, not the raw sum, so the next prediction starts from what
  // was really written.
  h.previous = h.newest;
  h.newest = out;
  return out;
}

namespace {
// Runs decodeBlock on each of the ceil(frames / 28) blocks of blockBytes bytes, from block
// *position / 28 on, while they lie in the data; answers the sample frames decoded.
template <class DecodeBlock>
size_t ForEachBlock(size_t frames, size_t* position, std::span<const uint8_t> blocks, size_t blockBytes,
                    DecodeBlock decodeBlock) {
  size_t written = 0;
  // Rounds up to whole blocks: 30 frames make two blocks and 56 frames of output, so out needs
  // room for the padding too.
  size_t count = (frames + kBlockFrames - 1) / kBlockFrames;
  for (size_t b = 0; b < count; ++b) {
    size_t at = (*position / kBlockFrames) * blockBytes;
    // A block cut short by the end of the data stops the loop, with *position left at that block.
    if (at + blockBytes > blocks.size()) break;
    decodeBlock(blocks.data() + at);
    written += kBlockFrames;
    *position += kBlockFrames;
  }
  return written;
}
}  // namespace

size_t MovieDecodeBlockAdpcmMono(size_t frames, size_t* position, BlockAdpcmHistory& history,
                                 std::span<const uint8_t> blocks, int16_t* out) {
  return ForEachBlock(frames, position, blocks, 15, [&](const uint8_t* p) {
    // One header byte, then 14 bytes of two samples each, high nibble first, make the 28 frames.
    // out is captured by reference and so runs on from block to block.
    int filter = p[0] >> 4, shift = p[0] & 15;
    for (size_t i = 1; i < 15; ++i) {
      for (int nib : {p[i] >> 4, p[i] & 15}) {
        int16_t v = BlockAdpcmSample(nib, shift, filter, history);
        out[0] = v;
        out[1] = v;
        out += 2;
      }
    }
  });
}

size_t MovieDecodeBlockAdpcmStereo(size_t frames, size_t* position, BlockAdpcmHistory& left,
                                   BlockAdpcmHistory& right, std::span<const uint8_t> blocks, int16_t* out) {
  return ForEachBlock(frames, position, blocks, 30, [&](const uint8_t* p) {
    // Unlike mono, the first byte holds both filters and the second both shifts, left in the high
    // nibble. Each of the 28 bytes after them is one frame.
    int lf = p[0] >> 4, rf = p[0] & 15, ls = p[1] >> 4, rs = p[1] & 15;
    for (size_t i = 2; i < 30; ++i) {
      *out++ = BlockAdpcmSample(p[i] >> 4, ls, lf, left);
      *out++ = BlockAdpcmSample(p[i] & 15, rs, rf, right);
    }
  });
}

int16_t ImaDecodeNibble(int code, ImaChannel& c) {
  int step = kImaStepTable[std::clamp(c.stepIndex, 0, 88)];
  // From predictor 0 and step index 0 (step 7), code 7 gives 0 + 7 + 3 + 1 = 11 and moves the
  // index to 8; code 15 gives -11.
  int diff = step >> 3;
  if (code & 4) diff += step;
  if (code & 2) diff += step >> 1;
  if (code & 1) diff += step >> 2;
  if (code & 8) diff = -diff;
  c.predictor = std::clamp(c.predictor + diff, -32768, 32767);
  c.stepIndex = std::clamp(c.stepIndex + kImaIndexTable[code & 15], 0, 88);
  return static_cast<int16_t>(c.predictor);
}

void ImaAdpcmDecodeStereo(std::span<const uint8_t> data, int16_t* out, ImaChannel& left, ImaChannel& right) {
  for (uint8_t b : data) {
    *out++ = ImaDecodeNibble(b >> 4, left);
    *out++ = ImaDecodeNibble(b & 15, right);
  }
}

int64_t DecodeMovieSound(const MovieSoundFormat& format, std::span<const uint8_t> body, int16_t* out,
                         size_t capacityBytes, MovieSoundState& state) {
  int64_t bytes = MovieSoundOutputBytes(format, body);
  if (bytes < 0 || static_cast<uint64_t>(bytes) > capacityBytes) return -1;
  const bool stereo = format.channels == 2;
  switch (format.compression) {
    case kMoviePcm: {
      uint64_t frames = LoadLE32(body.data());
      // The 64-bit product cannot overflow, whatever 32-bit count the body claims.
      uint64_t need = frames * (stereo ? 4 : 2);
      if (need > body.size() - 4) return -1;
      const uint8_t* p = body.data() + 4;
      for (uint64_t i = 0; i < frames; ++i) {
        int16_t l = static_cast<int16_t>(LoadLE16(p));
        p += 2;
        int16_t r = l;
        if (stereo) {
          r = static_cast<int16_t>(LoadLE16(p));
          p += 2;
        }
        *out++ = l;
        *out++ = r;
      }
      return bytes;
    }
    case kMovieBlockAdpcm: {
      // Each channel's pair is stored newest first. Mono uses the left pair alone, but its blocks
      // still start at byte 12.
      BlockAdpcmHistory left{static_cast<int16_t>(LoadLE16(body.data() + 4)),
                             static_cast<int16_t>(LoadLE16(body.data() + 6))};
      BlockAdpcmHistory right{static_cast<int16_t>(LoadLE16(body.data() + 8)),
                              static_cast<int16_t>(LoadLE16(body.data() + 10))};
      size_t frames = static_cast<size_t>(bytes / 4);
      size_t position = 0;
      if (stereo)
        MovieDecodeBlockAdpcmStereo(frames, &position, left, right, body.subspan(12), out);
      else
        MovieDecodeBlockAdpcmMono(frames, &position, left, body.subspan(12), out);
      return bytes;
    }
    case kMovieImaAdpcm:
      ImaAdpcmDecodeStereo(body, out, state.imaLeft, state.imaRight);
      return bytes;
    default: return -1;
  }
}
