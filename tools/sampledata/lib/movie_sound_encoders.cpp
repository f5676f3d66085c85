/*
 * Encodes movie sound as a tagged format header, plain PCM, block ADPCM or IMA ADPCM. Both ADPCM
 * encoders run the decoder's own step on each code they choose, so their state follows what a
 * listener will hear and errors don't build up. For block ADPCM, ChooseBlock searches on a copy of
 * the history, and EncodeMovieBlockAdpcm then replays the winning codes to advance the real one.
 * IMA channel state belongs to the caller and carries on from call to call.
 */
#include "tools/sampledata/lib/movie_sound_encoders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/le_bytes.h"

namespace {

// Tag, byte count, then the value high byte first: a rate of 22050 in 3 bytes is 00 56 22.
void Record(std::vector<uint8_t>& out, uint8_t tag, int32_t value, int bytes) {
  out.push_back(tag);
  out.push_back(static_cast<uint8_t>(bytes));
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

struct BlockChoice {
  int filter = 0, shift = 0;
  int64_t error = std::numeric_limits<int64_t>::max();
  uint8_t codes[28] = {};
};

// The best filter and shift for 28 samples of one channel (stride apart) from history h.
BlockChoice ChooseBlock(const int16_t* samples, size_t stride, const BlockAdpcmHistory& h) {
  BlockChoice best;
  for (int f = 0; f < 4; ++f)
    for (int s = 0; s <= 12; ++s) {
      BlockAdpcmHistory t = h;
      BlockChoice c;
      c.filter = f;
      c.shift = s;
      c.error = 0;
      for (int i = 0; i < 28; ++i) {
        int target = samples[static_cast<size_t>(i) * stride];
        // The weights are fixed-point in 256ths; adding 128 rounds before the shift.
        int64_t predicted = (static_cast<int64_t>(kBlockAdpcmWeightNewest[f]) * t.newest +
                             static_cast<int64_t>(kBlockAdpcmWeightPrevious[f]) * t.previous + 128) >> 8;
        // One code unit is worth 4096 at shift 0 and 1 at shift 12, so low shifts reach far and
        // high shifts are fine.
        double step = static_cast<double>(1 << (12 - s));
        int code = static_cast<int>(std::lround((target - predicted) / step));
        code = std::clamp(code, -8, 7);
        // The rounding of the decoder may favour a neighbour: keep whichever lands closer.
        int bestCode = code;
        int64_t bestErr = std::numeric_limits<int64_t>::max();
        for (int k = std::max(-8, code - 1); k <= std::min(7, code + 1); ++k) {
          BlockAdpcmHistory u = t;
          int64_t e = std::abs(BlockAdpcmSample(k & 15, s, f, u) - target);
          if (e < bestErr) {
            bestErr = e;
            bestCode = k;
          }
        }
        // Advances the trial history with the decoded sample, not the original, because the next
        // prediction in the decoder starts from it.
        BlockAdpcmSample(bestCode & 15, s, f, t);
        c.codes[i] = static_cast<uint8_t>(bestCode & 15);
        c.error += bestErr * bestErr;
        // The error can only grow, so this pair has already lost; its unfinished codes are never
        // kept, as the test below needs a strictly smaller error.
        if (c.error >= best.error) break;
      }
      if (c.error < best.error) best = c;
    }
  return best;
}

}  // namespace

std::vector<uint8_t> EncodeMovieSoundHeader(const MovieSoundFormat& f) {
  std::vector<uint8_t> out;
  Record(out, 0x01, 0x4B53, 2);  // an ignored record before the format
  // This byte and the closing 0x8A stand alone, without the length and value that Record writes.
  out.push_back(0xFD);
  Record(out, 0x81, f.bits, 1);
  Record(out, 0x82, f.channels, 1);
  Record(out, 0x83, f.compression, 1);
  Record(out, 0x84, f.rate, 3);
  out.push_back(0x8A);
  return out;
}

std::vector<uint8_t> EncodeMoviePcm(std::span<const int16_t> samples, int channels) {
  std::vector<uint8_t> out;
  // Counts frames, not values: 2000 stereo values give 1000.
  PutLE32(out, static_cast<uint32_t>(samples.size() / static_cast<size_t>(channels)));
  for (int16_t s : samples) PutLE16(out, static_cast<uint16_t>(s));
  return out;
}

std::vector<uint8_t> EncodeMovieBlockAdpcm(std::span<const int16_t> samples, int channels, BlockAdpcmHistory left,
                                           BlockAdpcmHistory right, std::vector<int16_t>* decoded) {
  const size_t stride = static_cast<size_t>(channels);
  const size_t frames = samples.size() / stride;
  // Rounds up to whole blocks: 30 frames need 2 blocks, and the last 26 of the 56 frames are
  // zeros. The count written below includes them.
  const size_t blocks = (frames + 27) / 28;
  std::vector<int16_t> padded(blocks * 28 * stride, 0);
  std::copy(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(frames * stride), padded.begin());
  std::vector<uint8_t> out;
  PutLE32(out, static_cast<uint32_t>(blocks * 28));
  // The starting history goes out before the loop changes it, newest before previous, and the
  // right channel's is written even for mono. Both are by-value copies, so the caller's own stay
  // as they were.
  for (int32_t v : {left.newest, left.previous, right.newest, right.previous}) PutLE16(out, static_cast<uint16_t>(v));
  // What the decoder will make of each sample, as the encoder predicts it.
  std::vector<int16_t> reconstruction;
  for (size_t b = 0; b < blocks; ++b) {
    const int16_t* p = padded.data() + b * 28 * stride;
    if (channels == 1) {
      BlockChoice c = ChooseBlock(p, 1, left);
      // A mono block is 15 bytes: filter and shift, then two codes a byte with the earlier one in
      // the high half.
      out.push_back(static_cast<uint8_t>((c.filter << 4) | c.shift));
      for (int i = 0; i < 28; i += 2) out.push_back(static_cast<uint8_t>((c.codes[i] << 4) | c.codes[i + 1]));
      for (int i = 0; i < 28; ++i) {
        int16_t v = BlockAdpcmSample(c.codes[i], c.shift, c.filter, left);
        // Mono is doubled, so `decoded` holds left and right pairs for either channel count.
        reconstruction.insert(reconstruction.end(), {v, v});
      }
    } else {
      // The samples are interleaved, so the right channel starts one later with the same stride. A
      // stereo block is 30 bytes, each code byte pairing left (high) with right.
      BlockChoice l = ChooseBlock(p, 2, left), r = ChooseBlock(p + 1, 2, right);
      out.push_back(static_cast<uint8_t>((l.filter << 4) | r.filter));
      out.push_back(static_cast<uint8_t>((l.shift << 4) | r.shift));
      for (int i = 0; i < 28; ++i) {
        out.push_back(static_cast<uint8_t>((l.codes[i] << 4) | r.codes[i]));
        reconstruction.push_back(BlockAdpcmSample(l.codes[i], l.shift, l.filter, left));
        reconstruction.push_back(BlockAdpcmSample(r.codes[i], r.shift, r.filter, right));
      }
    }
  }
  if (decoded) *decoded = std::move(reconstruction);
  return out;
}

std::vector<uint8_t> EncodeMovieIma(std::span<const int16_t> stereo, ImaChannel& left, ImaChannel& right,
                                    std::vector<int16_t>* decoded) {
  std::vector<uint8_t> out;
  if (decoded) decoded->clear();
  // Bit 8 is the sign; bits 4, 2 and 1 stand for a whole, half and quarter step, taken off in
  // turn. With step 16 and difference -21: sign 8, then 4 leaves 5, half (8) is too much, quarter
  // (4) fits, so the code is 13.
  auto encode = [](int target, ImaChannel& c) {
    int step = kImaStepTable[c.stepIndex];
    int diff = target - c.predictor;
    int code = 0;
    if (diff < 0) {
      code = 8;
      diff = -diff;
    }
    if (diff >= step) {
      code |= 4;
      diff -= step;
    }
    if (diff >= step / 2) {
      code |= 2;
      diff -= step / 2;
    }
    if (diff >= step / 4) code |= 1;
    // Moves the predictor and step index just as decoding will, ready for the next sample.
    ImaDecodeNibble(code, c);
    return code;
  };
  // An unpaired last value is dropped.
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    int l = encode(stereo[i], left);
    int r = encode(stereo[i + 1], right);
    out.push_back(static_cast<uint8_t>((l << 4) | r));
    if (decoded) {
      decoded->push_back(static_cast<int16_t>(left.predictor));
      decoded->push_back(static_cast<int16_t>(right.predictor));
    }
  }
  return out;
}
