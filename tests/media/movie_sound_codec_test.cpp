// The movie's sound decoders: known answers of block ADPCM and IMA ADPCM, round trips through
// the sample writer's encoders, and bodies that break their format.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/le_bytes.h"
#include "media/movie_sound_codecs.h"
#include "tools/sampledata/lib/movie_sound_encoders.h"

namespace {

// Checks MovieSoundOutputBytes, DecodeMovieSound and the single-sample steps BlockAdpcmSample and
// ImaDecodeNibble. Hand-worked numbers pin the arithmetic, then Tone supplies signals that the
// sample encoders pack and the Decode helper unpacks. Decoded sound is interleaved 16-bit stereo
// even when the source is mono, so expected vectors hold two samples a frame. A MovieSoundState
// passes from one Decode call to the next when chunks belong to one stream, and a fresh one starts
// a new stream.
std::vector<int16_t> Tone(int frames, int channels, double hz, double amplitude) {
  std::vector<int16_t> s(static_cast<size_t>(frames * channels));
  // The second channel runs at twice the pitch of the first, so swapped or merged channels can't
  // pass a comparison.
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[static_cast<size_t>(i * channels + c)] =
          static_cast<int16_t>(amplitude * std::sin(2 * std::numbers::pi * hz * (c + 1) * i / 22050.0));
  return s;
}

MovieSoundFormat Format(int channels, int compression) {
  MovieSoundFormat f;
  f.channels = channels;
  f.compression = compression;
  return f;
}

std::vector<int16_t> Decode(const MovieSoundFormat& f, const std::vector<uint8_t>& body, MovieSoundState& state) {
  int64_t bytes = MovieSoundOutputBytes(f, body);
  EXPECT_GE(bytes, 0);
  // A refused body has a size below 0; taking it as 0 leaves a failed expectation instead of a
  // huge allocation. The size is in bytes, hence the halving.
  std::vector<int16_t> out(static_cast<size_t>(std::max<int64_t>(bytes, 0)) / 2);
  EXPECT_EQ(DecodeMovieSound(f, body, out.data(), out.size() * 2, state), bytes);
  return out;
}

TEST(MovieSoundCodecTest, BlockAdpcmKnownAnswers) {
  // Filter 0: the code alone decides: value = (c * 2^(20 - s) + 128) >> 8.
  struct Case {
    int code, shift, filter, newest, previous, want;
  };
  const std::vector<Case> cases = {
      {1, 12, 0, 999, 999, 1},            // (256 + 128) >> 8
      {7, 0, 0, 0, 0, 28672},             // 7 * 4096
      {-8, 0, 0, 0, 0, -32768},           // -8 * 4096
      {-1, 4, 0, 0, 0, -256},             // -65536 / 256
      {0, 0, 1, 1000, 0, 938},            // (240 * 1000 + 128) >> 8
      {0, 0, 2, 1000, 500, 1391},         // (460000 - 104000 + 128) >> 8
      {0, 0, 3, -1000, -1000, -672},      // (-392000 + 220000 + 128) >> 8
      {7, 0, 1, 32767, 32767, 32767},     // overflow clamps high
      {-8, 0, 1, -32768, -32768, -32768}, // and low
  };
  for (const Case& c : cases) {
    BlockAdpcmHistory h{c.newest, c.previous};
    // The nibble arrives unsigned, so -8 goes in as 8 and -1 as 15, and the decoder must restore
    // the sign.
    EXPECT_EQ(BlockAdpcmSample(c.code & 15, c.shift, c.filter, h), c.want)
        << "code " << c.code << " shift " << c.shift << " filter " << c.filter;
    // The clamped value is what enters the history.
    EXPECT_EQ(h.newest, c.want);
    EXPECT_EQ(h.previous, c.newest);
  }
}

TEST(MovieSoundCodecTest, ThreeMonoBlocksGive84FramesOnBothChannels) {
  // Twelve bytes come before the blocks. Their content doesn't show in the result, because filter
  // 0 ignores the history.
  std::vector<uint8_t> body(12, 0);
  for (int b = 0; b < 3; ++b) {
    body.push_back(0x0C);  // filter 0, shift 12
    // The high nibble is decoded first: 0x1F gives 1, then 15, which is -1. Fourteen bytes hold 28
    // codes, so three blocks make 84 frames.
    for (int i = 0; i < 14; ++i) body.push_back(static_cast<uint8_t>(0x1F));  // codes 1 and -1
  }
  MovieSoundState state;
  std::vector<int16_t> out = Decode(Format(1, kMovieBlockAdpcm), body, state);
  ASSERT_EQ(out.size(), 84u * 2);
  for (size_t i = 0; i < 84; ++i) {
    EXPECT_EQ(out[2 * i], out[2 * i + 1]);
    EXPECT_EQ(out[2 * i], i % 2 == 0 ? 1 : -1) << i;  // (256 + 128) >> 8, (-256 + 128) >> 8
  }
}

TEST(MovieSoundCodecTest, ImaKnownAnswersAndStateAcrossChunks) {
  ImaChannel c;
  EXPECT_EQ(ImaDecodeNibble(7, c), 11);  // 7 / 8 + 7 + 3 + 1
  EXPECT_EQ(c.stepIndex, 8);
  // Index 8 has step 16, and bit 3 of the nibble makes the difference negative: 11 - 30 = -19.
  EXPECT_EQ(ImaDecodeNibble(8 | 7, c), 11 - (16 / 8 + 16 + 8 + 4));
  // This starts 8 above the lowest sample at the last step index, so one large negative nibble
  // tests both limits at once.
  ImaChannel low{-32760, 88};
  ImaDecodeNibble(15, low);
  EXPECT_EQ(low.predictor, -32768);
  EXPECT_EQ(low.stepIndex, 88);

  // A second chunk goes on from the state the first one left.
  std::vector<uint8_t> first = {0x77, 0x77, 0x77}, second = {0x70, 0x07};
  // Both start fresh; only split is carried over two calls, so a decoder that reset its state per
  // chunk would differ from the fourth frame on.
  MovieSoundState whole, split;
  std::vector<uint8_t> both = first;
  both.insert(both.end(), second.begin(), second.end());
  std::vector<int16_t> a = Decode(Format(2, kMovieImaAdpcm), both, whole);
  std::vector<int16_t> b1 = Decode(Format(2, kMovieImaAdpcm), first, split);
  std::vector<int16_t> b2 = Decode(Format(2, kMovieImaAdpcm), second, split);
  b1.insert(b1.end(), b2.begin(), b2.end());
  EXPECT_EQ(a, b1);
}

TEST(MovieSoundCodecTest, RoundTripsThroughTheEncoders) {
  struct Case {
    const char* name;
    int channels;
    int compression;
  };
  for (const Case c : {Case{"PCM mono", 1, kMoviePcm}, Case{"PCM stereo", 2, kMoviePcm},
                       Case{"block ADPCM mono", 1, kMovieBlockAdpcm}, Case{"block ADPCM stereo", 2, kMovieBlockAdpcm},
                       Case{"IMA ADPCM", 2, kMovieImaAdpcm}}) {
    // 1120 frames are 40 times the 28 frames of a mono block, so no block is left partly filled.
    std::vector<int16_t> pcm = Tone(28 * 40, c.channels, 310, 12000);
    std::vector<int16_t> want;  // stereo
    std::vector<uint8_t> body;
    if (c.compression == kMoviePcm) {
      body = EncodeMoviePcm(pcm, c.channels);
      for (size_t i = 0; i < pcm.size(); i += static_cast<size_t>(c.channels)) {
        want.push_back(pcm[i]);
        // For mono this is pcm[i] again, and for stereo it is the right sample at i + 1.
        want.push_back(pcm[i + static_cast<size_t>(c.channels) - 1]);
      }
    } else if (c.compression == kMovieBlockAdpcm) {
      // ADPCM is lossy, so the encoder also hands back its own reconstruction, and the decoder
      // must match that exactly rather than the source.
      body = EncodeMovieBlockAdpcm(pcm, c.channels, {100, -50}, {7, 3}, &want);
    } else {
      ImaChannel l, r;
      body = EncodeMovieIma(pcm, l, r, &want);
    }
    MovieSoundState state;
    std::vector<int16_t> got = Decode(Format(c.channels, c.compression), body, state);
    EXPECT_EQ(got, want) << c.name;
    // The ADPCM reconstructions stay near the tone.
    double err = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      // The output is stereo throughout; for a mono source both output samples of a frame are
      // compared with its one source sample.
      size_t frame = i / 2, ch = c.channels == 2 ? i % 2 : 0;
      err += std::abs(got[i] - pcm[frame * static_cast<size_t>(c.channels) + ch]);
    }
    // The mean error may reach about 3% of the tone's amplitude of 12000. This catches an encoder
    // and decoder that agree with each other but not with the tone.
    EXPECT_LT(err / static_cast<double>(got.size()), 400.0) << c.name;
  }
}

TEST(MovieSoundCodecTest, BrokenBodiesDecodeNothing) {
  struct Case {
    const char* name;
    MovieSoundFormat format;
    std::vector<uint8_t> body;
    // In bytes: 100 IMA bytes give 100 stereo frames of 4 bytes each, so a capacity of 399 is one
    // short.
    size_t capacity;
  };
  std::vector<uint8_t> pcmPast;
  PutLE32(pcmPast, 10);  // ten mono frames, but only four bytes of samples
  pcmPast.insert(pcmPast.end(), {1, 0, 2, 0});
  std::vector<uint8_t> hugePcm;
  // At 4 bytes a stereo frame this count needs more than 32 bits; a size worked out in 32 bits
  // would wrap.
  PutLE32(hugePcm, 0xFFFFFFFFu);
  const std::vector<Case> cases = {
      {"PCM count past its body", Format(1, kMoviePcm), pcmPast, 1 << 20},
      {"PCM count that would overflow", Format(2, kMoviePcm), hugePcm, 1 << 20},
      {"PCM body without its count", Format(1, kMoviePcm), {1, 2, 3}, 1 << 20},
      {"block ADPCM body under 12 bytes", Format(2, kMovieBlockAdpcm), std::vector<uint8_t>(11, 0), 1 << 20},
      {"output over the capacity", Format(2, kMovieImaAdpcm), std::vector<uint8_t>(100, 0), 399},
      {"unknown compression", Format(2, 5), std::vector<uint8_t>(100, 0), 1 << 20},
  };
  for (const Case& c : cases) {
    // The fill value marks untouched samples, so a decoder that wrote before it refused the body
    // would show.
    std::vector<int16_t> out(c.capacity / 2 + 2, 0x5555);
    MovieSoundState state;
    EXPECT_EQ(DecodeMovieSound(c.format, c.body, out.data(), c.capacity, state), -1) << c.name;
    EXPECT_EQ(out[0], 0x5555) << c.name << ": nothing written";
  }
}

}  // namespace
