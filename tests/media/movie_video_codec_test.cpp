// The movie's video codecs: round trips through the sample writer's encoders (vector frames and
// the LZ coder exact, transform frames within a PSNR bound), the format's known answers, the
// inverse DCT against the double-precision transform, and bodies that break the format.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/le_bytes.h"
#include "media/movie_colour.h"
#include "media/movie_idct.h"
#include "media/movie_transform_codec.h"
#include "media/movie_vq_codec.h"
#include "tools/sampledata/lib/intro_writers.h"
#include "tools/sampledata/lib/movie_lz_encoder.h"
#include "tools/sampledata/lib/movie_video_encoders.h"

namespace {

using sampledata::IntroPaletteFrame;
using sampledata::IntroRgbFrame;

// Runs the movie's picture decoders on bodies from the sample encoders and on bodies built by
// hand, bit by bit. VqPlayback and TransformPlayback each hold what a decoder carries between
// frames: a vector delta changes the picture a key frame set up, and a predicted transform frame
// reads the previous picture, so frames must be fed in order and Swap called between them.
// LsbPacker and DeltaBody lay out streams whose result can be worked out on paper. The remaining
// tests compare single steps, such as quantiser steps, colour conversion and the inverse DCT, with
// known numbers or a slower reference.
const MoviePixelFormat k565 = MoviePixelFormat::Rgb565();

// Kind 3's coded bits, packed from the least significant bit of each byte upward.
struct LsbPacker {
  std::vector<uint8_t> bytes;
  // Bits not yet written out, the oldest lowest. Between calls fewer than 8 are held.
  uint64_t acc = 0;
  int have = 0;
  // The value isn't masked, so it must fit in n bits; a higher bit would be merged into the codes
  // that follow.
  void Put(uint32_t v, int n) {
    acc |= static_cast<uint64_t>(v) << have;
    have += n;
    while (have >= 8) {
      bytes.push_back(static_cast<uint8_t>(acc));
      acc >>= 8;
      have -= 8;
    }
  }
  // Fills the last byte with zero bits at the top. Put(20, 8) and then Put(0, 3) end as the bytes
  // 0x14 and 0x00.
  std::vector<uint8_t> Done() {
    if (have) bytes.push_back(static_cast<uint8_t>(acc));
    acc = 0;
    have = 0;
    return bytes;
  }
};

// The command kinds of an LZ stream: 0 short, 1 medium, 2 long copy, 3 literal run, 4 end.
std::map<int, int> LzCommandKinds(const std::vector<uint8_t>& s) {
  std::map<int, int> kinds;
  // Skips two leading bytes, three more if the low bit of the first is set, and the three-byte
  // unpacked size. The walk trusts the lengths it reads, so it is meant for the packer's own
  // output.
  size_t pos = 2 + ((s[0] & 1) ? 3 : 0) + 3;
  while (pos < s.size()) {
    uint8_t b0 = s[pos];
    if (!(b0 & 0x80)) {
      ++kinds[0];
      // Copy commands can carry up to three literal bytes behind them. A short copy has their
      // count in the low two bits of its first byte.
      pos += 2 + (b0 & 3);
    } else if (!(b0 & 0x40)) {
      ++kinds[1];
      // A medium copy keeps the literal count in the top two bits of its second byte instead.
      pos += 3 + (s[pos + 1] >> 6);
    } else if (!(b0 & 0x20)) {
      ++kinds[2];
      pos += 4 + (b0 & 3);
    } else if (b0 < 0xFC) {
      ++kinds[3];
      // First bytes 0xE0 to 0xFB stand for 4 to 112 literals in steps of four: 0xE0 gives (0 + 1)
      // * 4 = 4, so the command takes 5 bytes.
      pos += 1 + ((b0 & 0x1F) + 1) * 4;
    } else {
      // 0xFC and above end the stream, and the low two bits again count literals. The walk stops
      // here, since nothing after it is a command.
      ++kinds[4];
      break;
    }
  }
  return kinds;
}

std::vector<uint8_t> Unpack(const std::vector<uint8_t>& packed, size_t capacity) {
  // The fill makes a byte that the unpacker counted but never wrote differ from the expected data,
  // unless that byte happens to be 0xEE.
  std::vector<uint8_t> out(capacity, 0xEE);
  int64_t size = MovieLzUnpack(packed, out.data(), out.size(), true);
  EXPECT_GE(size, 0);
  out.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
  return out;
}

TEST(MovieLzTest, RoundTripsUseEveryCommandAndOverlappingCopies) {
  // Runs (overlapping copies), near repeats (short copies), repeats 2-16 KB back (medium) and
  // 20-120 KB back (long), and noise (literal runs).
  std::mt19937 rng(7);
  std::vector<uint8_t> data;
  for (int i = 0; i < 300; ++i) data.push_back(static_cast<uint8_t>(rng()));
  // A run of one value is packed as a copy from one byte back, which reads bytes the same copy has
  // just written.
  data.insert(data.end(), 40, 0xAB);
  std::vector<uint8_t> block(data.begin(), data.begin() + 60);
  // Puts the repeat of the first 60 bytes 300 + 40 + 3000 = 3340 bytes behind, which calls for a
  // medium copy.
  for (int i = 0; i < 3000; ++i) data.push_back(static_cast<uint8_t>(rng()));
  data.insert(data.end(), block.begin(), block.end());
  // The repeat of bytes 100 to 1099 then starts at 33,400, so its source is 33,300 bytes back and
  // needs a long copy.
  for (int i = 0; i < 30000; ++i) data.push_back(static_cast<uint8_t>(rng()));
  data.insert(data.end(), data.begin() + 100, data.begin() + 1100);
  data.insert(data.end(), {1, 2, 3, 1, 2, 3, 1, 2, 3, 9});
  for (bool longHeader : {false, true}) {
    std::vector<uint8_t> packed = MovieLzPack(data, longHeader);
    // With the last argument false the call only reports the unpacked size, so it needs no output
    // buffer.
    EXPECT_EQ(MovieLzUnpack(packed, nullptr, 0, false), static_cast<int64_t>(data.size()));
    EXPECT_EQ(Unpack(packed, data.size()), data);
    std::map<int, int> kinds = LzCommandKinds(packed);
    // Indexing the map gives 0 for a kind that never occurred, so a missing command fails the
    // expectation.
    for (int k = 0; k < 5; ++k) EXPECT_GT(kinds[k], 0) << "command kind " << k;
  }
  // Edge lengths: nothing, one byte, three bytes (end with literals only).
  for (size_t n : {0u, 1u, 3u, 4u, 5u}) {
    std::vector<uint8_t> d(n, 0x42);
    // The buffer is 8 bytes larger than the data, so the returned length is what makes the
    // comparison hold and not the buffer's size.
    EXPECT_EQ(Unpack(MovieLzPack(d), n + 8), d) << n;
  }
}

TEST(MovieLzTest, EndCommandsAndBrokenStreams) {
  // The low bit of 0x10 is clear, so the size follows at once, high byte first: 0, 0, 3.
  std::vector<uint8_t> head = {0x10, 0xFB, 0, 0, 3};
  std::vector<uint8_t> endBare = head, endThree = head;
  endBare.push_back(0xFC);
  endThree.insert(endThree.end(), {0xFF, 7, 8, 9});
  std::vector<uint8_t> out(8, 0);
  // The returned 3 is the size in the header: this stream writes nothing, and the next check finds
  // the first byte still 0.
  EXPECT_EQ(MovieLzUnpack(endBare, out.data(), out.size(), true), 3);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(MovieLzUnpack(endThree, out.data(), out.size(), true), 3);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(out[2], 9);
  // Empty input counts as an empty result, not as the -1 of a broken stream.
  EXPECT_EQ(MovieLzUnpack({}, out.data(), out.size(), true), 0);

  struct Case {
    const char* name;
    std::vector<uint8_t> tail;
    size_t capacity;
  };
  // Each tail follows the five header bytes. 0xE1 promises 8 literals and has 3; 0x00 copies while
  // nothing has been output; after 0xE0 has put out 4 bytes, the copy of 0x1C overruns the
  // capacity of 8; 0xC0 needs 4 bytes and has 2.
  const std::vector<Case> cases = {
      {"no end command", {0xE0, 1, 2, 3, 4}, 16},
      {"literals past the input", {0xE1, 1, 2, 3}, 16},
      {"a copy before the output's start", {0x00, 0x05, 0xFC}, 16},
      {"output past the capacity", {0xE0, 1, 2, 3, 4, 0x1C, 0x00, 0xFC}, 8},
      {"a cut command", {0xC0, 0x00}, 16},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> s = head;
    s.insert(s.end(), c.tail.begin(), c.tail.end());
    std::vector<uint8_t> o(c.capacity, 0);
    EXPECT_EQ(MovieLzUnpack(s, o.data(), o.size(), true), -1) << c.name;
  }
}

// A vector-codec player over encoded frames.
struct VqPlayback {
  MovieVqState s;
  std::string error;
  bool Key(const std::vector<uint8_t>& body, int brightness = 100) {
    // The palette step runs first, and if it refuses the body the picture isn't decoded.
    return MovieSetPalette(s, body, brightness, &error) && MovieDecodeKeyFrame(s, body, &error);
  }
  bool Delta(const std::vector<uint8_t>& body) { return MovieDecodeDeltaFrame(s, body, &error); }
  std::vector<uint8_t> Picture() const {
    // Takes just width * height bytes, so the comparison doesn't depend on how long the decoder
    // keeps its buffer.
    return std::vector<uint8_t>(s.current.begin(), s.current.begin() + static_cast<ptrdiff_t>(s.width * s.height));
  }
};

TEST(MovieVqTest, KeyAndDeltaFramesRoundTripExactly) {
  VqPlayback play;
  IndexedPicture first = IntroPaletteFrame(0, 160, 96);
  ASSERT_TRUE(play.Key(EncodeMovieKeyFrame(first)));
  EXPECT_EQ(play.Picture(), first.pixels);
  EXPECT_EQ(play.s.palette[3 * 48], 255);
  IndexedPicture prev = first;
  for (int n = 1; n < 6; ++n) {
    IndexedPicture next = IntroPaletteFrame(n, 160, 96);
    std::vector<uint8_t> body = EncodeMovieDeltaFrame(prev, next, {{4, 0}});
    ASSERT_FALSE(body.empty());
    ASSERT_TRUE(play.Delta(body)) << play.error;
    EXPECT_EQ(play.Picture(), next.pixels) << "frame " << n;
    // The scrolling hills came by motion vector: the frame is far smaller than raw blocks.
    EXPECT_LT(body.size(), next.pixels.size() / 4);
    // The next delta is coded against the picture the player now shows, so prev has to move on
    // with it.
    prev = next;
  }
  // The pixel lookup and output: each index becomes its palette colour, twice when doubled.
  MovieBuildPixelLookup(play.s, k565, true);
  std::vector<uint16_t> surface(320 * 96, 0);
  MovieOutputVqFrame(play.s, surface.data(), 320, true);
  // Source pixel 5 lands at 10 and 11 of the doubled row.
  const uint8_t* c = play.s.palette.data() + 3 * prev.pixels[5];
  EXPECT_EQ(surface[10], MovieMakePixel(c[0], c[1], c[2], k565));
  EXPECT_EQ(surface[11], surface[10]);
}

// A delta body from counts, vectors (dx, dy), codebook bytes and map entries.
std::vector<uint8_t> DeltaBody(std::vector<std::pair<int, int>> mv, std::vector<uint8_t> raw, std::vector<uint8_t> four,
                               std::vector<uint32_t> map, int bits) {
  std::vector<uint8_t> b;
  // The header is 12 bytes: the counts of vectors, of 16-byte raw blocks and of 8-byte four-colour
  // blocks, the bits per map entry, and 4 bytes of zero.
  PutLE16(b, static_cast<uint16_t>(mv.size()));
  PutLE16(b, static_cast<uint16_t>(raw.size() / 16));
  PutLE16(b, static_cast<uint16_t>(four.size() / 8));
  PutLE16(b, static_cast<uint16_t>(bits));
  PutLE32(b, 0);
  uint64_t acc = 0;
  int have = 0;
  std::vector<uint8_t> packed;
  auto put = [&](uint32_t v, int n) {
    // The mask keeps the low n bits of a negative component: -4 in 10 bits becomes 0x3FC. Without
    // it the sign bits would spill into the next field.
    acc |= static_cast<uint64_t>(v & ((1u << n) - 1)) << have;
    have += n;
    while (have >= 8) {
      packed.push_back(static_cast<uint8_t>(acc));
      acc >>= 8;
      have -= 8;
    }
  };
  for (auto [dx, dy] : mv) {
    put(static_cast<uint32_t>(dx), 10);
    put(static_cast<uint32_t>(dy), 10);
  }
  if (have) packed.push_back(static_cast<uint8_t>(acc));
  acc = 0;
  have = 0;
  // Vectors take 20 bits each and are padded to a multiple of 4 bytes. Two need 5 bytes and get
  // (40 + 31) / 8 = 8, while none gives 3 rounded down to 0.
  packed.resize(((20 * mv.size() + 31) / 8) & ~size_t{3}, 0);
  b.insert(b.end(), packed.begin(), packed.end());
  b.insert(b.end(), raw.begin(), raw.end());
  b.insert(b.end(), four.begin(), four.end());
  // The buffer is used again for the map, which starts on a fresh byte because the accumulator was
  // emptied above.
  packed.clear();
  for (uint32_t v : map) put(v, bits);
  if (have) packed.push_back(static_cast<uint8_t>(acc));
  b.insert(b.end(), packed.begin(), packed.end());
  return b;
}

TEST(MovieVqTest, DeltaFrameKnownAnswers) {
  // An 8 x 4 picture of two blocks, indices 0..31 in raster order.
  IndexedPicture base;
  base.width = 8;
  base.height = 4;
  for (int i = 0; i < 32; ++i) base.pixels.push_back(static_cast<uint8_t>(i));
  base.palette.assign(3 * 32, 9);
  // A delta changes the picture it is applied to, so each case starts again from the key frame.
  auto fresh = [&] {
    VqPlayback p;
    EXPECT_TRUE(p.Key(EncodeMovieKeyFrame(base)));
    return p;
  };
  // Four colours c0 to c3, then a 32-bit word with two bits for each of the 16 pixels.
  std::vector<uint8_t> fourBlock = {5, 6, 7, 8, 0, 0, 0, 0};  // bit word 0: all c0
  {
    VqPlayback p = fresh();
    ASSERT_TRUE(p.Delta(DeltaBody({}, {}, fourBlock, {0, 0}, 1))) << p.error;
    EXPECT_EQ(p.Picture(), std::vector<uint8_t>(32, 5)) << "m 0, r 0, f 1, all-zero map: every block c0";
  }
  {
    VqPlayback p = fresh();
    std::vector<uint8_t> one = {5, 6, 7, 8, 3, 0, 0, 0};  // bit word 3: the bottom-right pixel c3
    ASSERT_TRUE(p.Delta(DeltaBody({}, {}, one, {0, 0}, 1)));
    std::vector<uint8_t> pic = p.Picture();
    // The lowest two bits of the word belong to the last pixel of the block. Value 3 picks c3 = 8
    // there, and the other pixels stay at c0 = 5.
    EXPECT_EQ(pic[3 * 8 + 3], 8);
    EXPECT_EQ(pic[3 * 8 + 2], 5);
    EXPECT_EQ(pic[3 * 8 + 7], 8);
  }
  {
    VqPlayback p = fresh();
    // Vector (0, 0) keeps the left block; (-4, 0) copies the left block into the right one.
    ASSERT_TRUE(p.Delta(DeltaBody({{0, 0}, {-4, 0}}, {}, {}, {0, 1}, 1))) << p.error;
    std::vector<uint8_t> pic = p.Picture();
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pic[static_cast<size_t>(y * 8 + x)], y * 8 + x);
        EXPECT_EQ(pic[static_cast<size_t>(y * 8 + x + 4)], y * 8 + x);
      }
  }
  {
    VqPlayback p = fresh();
    std::vector<uint8_t> raw(16);
    for (int i = 0; i < 16; ++i) raw[static_cast<size_t>(i)] = static_cast<uint8_t>(100 + i);
    // Raw blocks come before four-colour blocks in the numbering, so map value 1 gives the left
    // block the four-colour entry and 0 gives the right one the raw pixels.
    ASSERT_TRUE(p.Delta(DeltaBody({}, raw, fourBlock, {1, 0}, 2)));
    std::vector<uint8_t> pic = p.Picture();
    EXPECT_EQ(pic[0], 5);
    // Raw pixels run row by row: 100 is the top-left of the right block and 115 its bottom-right.
    EXPECT_EQ(pic[4], 100);
    EXPECT_EQ(pic[3 * 8 + 7], 115);
  }
}

// A vector moves by the flat offset dy x width + dx: (-4, 0) from the first block of the second
// block row takes the last four pixels of rows 3 to 6, across the row's edge.
TEST(MovieVqTest, AVectorAcrossARowEdgeCopiesByItsFlatOffset) {
  IndexedPicture base;
  base.width = base.height = 8;
  for (int i = 0; i < 64; ++i) base.pixels.push_back(static_cast<uint8_t>(i));
  base.palette.assign(3 * 64, 9);
  VqPlayback p;
  ASSERT_TRUE(p.Key(EncodeMovieKeyFrame(base)));
  // The third map entry is the block at row 4, column 0. Its source is 4 * 8 - 4 = 28, which is
  // row 3, column 4.
  ASSERT_TRUE(p.Delta(DeltaBody({{0, 0}, {-4, 0}}, {}, {}, {0, 0, 1, 0}, 1))) << p.error;
  const std::vector<uint8_t> pic = p.Picture();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(pic[static_cast<size_t>((4 + r) * 8 + c)], (3 + r) * 8 + 4 + c) << "row " << r << " column " << c;
      EXPECT_EQ(pic[static_cast<size_t>(r * 8 + c)], r * 8 + c) << "the blocks of vector (0, 0) stay";
    }
}

TEST(MovieVqTest, BrightnessScalesThePaletteOfKeyFrames) {
  IndexedPicture p;
  p.width = p.height = 4;
  p.pixels.assign(16, 0);
  p.palette = {201, 100, 3};
  // Products are cut down, not rounded, and stop at 255: at 50, 201 gives 100.5 and so 100; at
  // 200, 201 would give 402.
  for (auto [brightness, want] : std::vector<std::pair<int, std::vector<int>>>{
           {50, {100, 50, 1}}, {200, {255, 200, 6}}, {100, {201, 100, 3}}}) {
    VqPlayback play;
    ASSERT_TRUE(play.Key(EncodeMovieKeyFrame(p), brightness));
    EXPECT_EQ((std::vector<int>{play.s.palette[0], play.s.palette[1], play.s.palette[2]}), want) << brightness;
  }
}

TEST(MovieVqTest, BrokenFramesDecodeNothing) {
  IndexedPicture pic = IntroPaletteFrame(0, 16, 8);
  std::vector<uint8_t> key = EncodeMovieKeyFrame(pic);
  struct Case {
    const char* name;
    std::vector<uint8_t> body;
    bool key;
  };
  // Overwrites one 16-bit header field of a good key frame: width at byte 0, height at 2, palette
  // count at 6.
  auto patched = [&](size_t at, uint16_t v) {
    std::vector<uint8_t> b = key;
    StoreLE16(b.data() + at, v);
    return b;
  };
  std::vector<uint8_t> cutKey(key.begin(), key.end() - 3);
  std::vector<uint8_t> fourBlock = {1, 2, 3, 4, 0, 0, 0, 0};
  // The picture has 16 * 8 / 16 = 8 blocks. With one codebook entry, map value 1 is one too many;
  // a vector of -4 at the first block points before the picture; 200 vectors need 500 bytes; three
  // raw blocks need 48 and find 2; halving the height leaves twice the pixels the picture can
  // hold.
  const std::vector<Case> cases = {
      {"palette count over 256", patched(6, 257), true},
      {"palette past the body", patched(6, 200), true},
      {"width not a multiple of 4", patched(0, 18), true},
      {"height of 0", patched(2, 0), true},
      {"size over the limit", patched(0, 2048), true},
      {"LZ output past the picture", patched(2, 4), true},
      {"LZ data cut short", cutKey, true},
      {"header past the body", std::vector<uint8_t>(10, 0), true},
      {"map value past the codebook", DeltaBody({}, {}, fourBlock, {0, 0, 0, 0, 0, 0, 0, 1}, 1), false},
      {"motion outside the picture", DeltaBody({{-4, 0}}, {}, {}, std::vector<uint32_t>(8, 0), 1), false},
      {"motion vectors past the body", std::vector<uint8_t>{200, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, false},
      {"raw blocks past the body", std::vector<uint8_t>{0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 2}, false},
      {"block map past the body", DeltaBody({}, {}, fourBlock, {}, 8), false},
      {"block map entries over 12 bits", DeltaBody({}, {}, fourBlock, {}, 13), false},
  };
  for (const Case& c : cases) {
    VqPlayback play;
    // A good key frame comes first, so a delta is refused for its own fault and not because there
    // is no picture.
    ASSERT_TRUE(play.Key(key));
    std::vector<uint8_t> before = play.Picture();
    bool ok = c.key ? play.Key(c.body) : play.Delta(c.body);
    EXPECT_FALSE(ok) << c.name;
    EXPECT_FALSE(play.error.empty()) << c.name;
    if (!c.key) {
      // A delta has to be checked in full before it changes the picture, or a late error such as
      // the bad last map entry would leave it half updated.
      EXPECT_EQ(play.Picture(), before) << c.name << ": the picture stays";
    }
  }
  VqPlayback noKey;
  EXPECT_FALSE(noKey.Delta(DeltaBody({}, {}, fourBlock, {0}, 1))) << "a delta frame before any key frame";
}

// --- Transform codecs --------------------------------------------------------------------------

double Psnr(const RgbPicture& src, const std::vector<uint16_t>& pixels, int pitch, bool wide) {
  double se = 0;
  int n = 0;
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      int r, g, b;
      // At doubled width only the left pixel of each pair is measured.
      MovieSplitPixel(pixels[static_cast<size_t>(y) * pitch + (wide ? 2 * x : x)], k565, &r, &g, &b);
      const uint8_t* s = src.rgb.data() + (static_cast<size_t>(y) * src.width + x) * 3;
      // Against the source as the screen format can show it.
      int sr, sg, sb;
      MovieSplitPixel(MovieMakePixel(s[0], s[1], s[2], k565), k565, &sr, &sg, &sb);
      se += (r - sr) * (r - sr) + (g - sg) * (g - sg) + (b - sb) * (b - sb);
      n += 3;
    }
  // Identical pictures have no error to divide by, so they score a fixed 99, above every bound
  // used here.
  return se == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * n / se);
}

struct TransformPlayback {
  MovieColourTables colours;
  std::vector<uint16_t> current, previous;
  int pitch = 0;
  bool wide = false;
  std::string error;
  // The pitch is counted in pixels, and doubling makes each row twice as long.
  TransformPlayback(int w, int h, bool doubled) : pitch(w * (doubled ? 2 : 1)), wide(doubled) {
    MovieBuildColourTables(colours, k565, 100);
    current.assign(static_cast<size_t>(pitch) * h, 0);
    previous = current;
  }
  bool Decode(int kind, const std::vector<uint8_t>& body) {
    MovieTransformHeader h;
    // Nothing is drawn when the header is refused. The check also has to come before the 8 header
    // bytes are taken off, as a shorter body would make that size wrap.
    if (!ParseMovieTransformHeader(body, kind, &h, &error)) return false;
    int32_t dq[64];
    // Kind 3 and kind 4 turn the same quality number into different step tables, so the table has
    // to match the decoder called below.
    if (kind == 3)
      MovieBuildIntraDequant(h.quality, dq);
    else
      MovieBuildPredictedDequant(h.quality, dq);
    MovieFrameTarget t{current.data(), previous.data(), pitch, wide};
    std::span<const uint8_t> data(body.data() + 8, body.size() - 8);
    bool ok = kind == 3 ? MovieDecodeIntraFrame(colours, dq, data, h.width, h.height, t, &error)
                        : MovieDecodePredictedFrame(colours, dq, data, h, t, &error);
    return ok;
  }
  // Call this after a decoded frame, so that the picture just drawn becomes the source of the next
  // frame's copies.
  void Swap() { current.swap(previous); }
};

TEST(MovieTransformTest, RoundTripsStayWithinTheirQualityBound) {
  struct Case {
    const char* name;
    int kind;
    int quality;
    bool studio;
    bool wide;
    double minPsnr;
  };
  const std::vector<Case> cases = {
      {"intra, quality 100", 3, 100, false, false, 30},  {"intra, quality 100, doubled", 3, 100, false, true, 30},
      {"intra, quality 50", 3, 50, false, false, 22},    {"predicted, quality 100", 4, 100, false, false, 30},
      {"predicted, studio range", 4, 100, true, true, 30}, {"predicted, quality 60", 4, 60, false, false, 18},
  };
  for (const Case& c : cases) {
    TransformPlayback play(160, 96, c.wide);
    RgbPicture prevSrc;
    for (int n = 0; n < 3; ++n) {
      RgbPicture src = IntroRgbFrame(40 + n, 160, 96);
      std::vector<uint8_t> body;
      if (c.kind == 3) {
        body = EncodeMovieIntraFrame(src, c.quality);
      } else {
        TransformEncodeOptions o;
        o.quality = c.quality;
        o.studio = c.studio;
        // The first frame has no picture to copy from, so it is coded whole.
        o.intra = n == 0;
        o.motions = {{3, 0}};
        body = EncodeMoviePredictedFrame(src, n ? &prevSrc : nullptr, o);
      }
      ASSERT_TRUE(play.Decode(c.kind, body)) << c.name << ": " << play.error;
      EXPECT_GE(Psnr(src, play.current, play.pitch, c.wide), c.minPsnr) << c.name << " frame " << n;
      // The studio conversion rounds the second pixel of a pair up, so its twins may differ.
      if (c.wide && !c.studio) {
        EXPECT_EQ(play.current[100], play.current[101]) << c.name << ": each pixel twice";
      }
      // The player and the encoder's source have to advance together; otherwise the next copies
      // would be chosen from one frame and taken from another.
      play.Swap();
      prevSrc = src;
    }
  }
}

// The second conversion at doubled width writes each pixel and then its twin rounded up by half a
// step of each channel. Grey sample 74 is luma index 194 (level trunc(5 x 1.164) = 5) and sample
// 76 index 196 (level 10); chroma sample 0 adds nothing. A 5-bit channel's half step is 4 levels:
// level 5 gives 0 and (5 + 4) >> 3 = 1, level 10 gives 1 and 1. The 6-bit green of 5-6-5 steps by
// 2: level 5 gives 1 and 1, level 10 gives 2 and 3.
TEST(MovieTransformTest, TheDoubledStudioPairRoundsItsSecondPixelUp) {
  struct Case {
    const char* name;
    MoviePixelFormat format;
    int sample;
    // In 5-5-5, 0x0421 is 1 in each channel. In 5-6-5, 0x0020 is green 1 alone, 0x0821 is 1, 1, 1,
    // 0x0841 is 1, 2, 1 and 0x0861 is 1, 3, 1.
    uint16_t left, right;
  };
  const Case cases[] = {
      {"5-5-5, level 5", MoviePixelFormat::Rgb555(), 74, 0x0000, 0x0421},
      {"5-5-5, level 10", MoviePixelFormat::Rgb555(), 76, 0x0421, 0x0421},
      {"5-6-5, level 5", MoviePixelFormat::Rgb565(), 74, 0x0020, 0x0821},
      {"5-6-5, level 10", MoviePixelFormat::Rgb565(), 76, 0x0841, 0x0861},
  };
  for (const Case& c : cases) {
    MovieColourTables t;
    MovieBuildColourTables(t, c.format, 100);
    int32_t luma[4][64], chroma[64];
    // The conversion takes values at twice the sample and halves them itself.
    for (auto& block : luma) std::fill(std::begin(block), std::end(block), 2 * c.sample);
    std::fill(std::begin(chroma), std::end(chroma), 0);
    // A macroblock is 16 x 16 pixels, so 32 across when doubled. The fill differs from every
    // expected value.
    std::vector<uint16_t> out(32 * 16, 0xFFFF);
    MovieConvertMacroblock(t, true, luma, chroma, chroma, out.data(), 32, true);
    EXPECT_EQ(out[0], c.left) << c.name;
    EXPECT_EQ(out[1], c.right) << c.name;
    EXPECT_EQ(out[15 * 32 + 30], c.left) << c.name << ": every pair";
    EXPECT_EQ(out[15 * 32 + 31], c.right) << c.name;
    // The first conversion keeps identical pairs.
    MovieConvertMacroblock(t, false, luma, chroma, chroma, out.data(), 32, true);
    EXPECT_EQ(out[0], out[1]) << c.name;
  }
}

TEST(MovieTransformTest, KnownAnswers) {
  // Quantiser steps: kind 4 at quality 100 is 8 everywhere; kind 3 runs 8 to 10 at 100, 30 to 60 at 0.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(MoviePredictedStep(100, i), 8 << 16);
  // Steps are 16.16 fixed-point numbers, hence the shift by 16.
  EXPECT_EQ(MovieIntraStep(100, 0, 0), 8 << 16);
  EXPECT_EQ(MovieIntraStep(100, 7, 7), 10 << 16);
  EXPECT_EQ(MovieIntraStep(0, 0, 0), 30 << 16);
  EXPECT_EQ(MovieIntraStep(0, 7, 7), 60 << 16);
  EXPECT_EQ(MoviePredictedStep(50, 0), 8 << 16) << "the DC always takes 8";
  // The last matrix entry is 83, and quality 43 scales it by (107 - 43) / 16 = 4.
  EXPECT_EQ(MoviePredictedStep(43, 63), 83 * (4 << 16));
  int32_t dq[64];
  MovieBuildIntraDequant(100, dq);
  EXPECT_EQ(dq[0], 1 << 16) << "DC entry 1.0 at quality 100";
  // 3 << 15 is 1.5 in 16.16 fixed point.
  EXPECT_EQ(MovieFixedMul(3 << 15, 3), 5) << "1.5 x 3 = 4.5 rounds up";
  EXPECT_EQ(kMovieScanOrder[1], 8) << "after the DC: (1, 0)";
  EXPECT_EQ(kMovieScanOrder[2], 1);
  EXPECT_EQ(kMovieScanOrder[5], 16);

  // Clamp tables of the second conversion at brightness 100.
  for (auto [k, level] : std::vector<std::pair<int, int>>{{191, 0}, {192, 1}, {200, 19}, {301, 254}, {302, 255}, {511, 255}})
    EXPECT_EQ(MovieStudioClampLevel(k, 100), level) << k;

  TransformPlayback play(16, 16, false);
  auto pixelAt = [&](int x, int y) { return play.current[static_cast<size_t>(y) * 16 + x]; };
  // Width 16, height 16 and quality 100 as little-endian 16-bit numbers, then two zero bytes. Each
  // frame below adds one macroblock to this.
  std::vector<uint8_t> header = {16, 0, 16, 0, 100, 0, 0, 0};
  // Length 3 with 0, 0, 0: the grey of level 129.
  std::vector<uint8_t> flat = header;
  // A macroblock starts with its length. Length 3 is the flat form, with one byte for luma and one
  // for each chroma.
  flat.insert(flat.end(), {3, 0, 0, 0});
  ASSERT_TRUE(play.Decode(3, flat)) << play.error;
  EXPECT_EQ(pixelAt(0, 0), MovieMakePixel(129, 129, 129, k565));
  EXPECT_EQ(pixelAt(15, 15), pixelAt(0, 0));
  // Samples are not clamped: a luma value of 126 (sample 63) is white, 128 (sample 64) wraps to -64.
  {
    int32_t luma[4][64], chroma[64] = {};
    std::vector<uint16_t> out(16 * 16);
    // With neutral chroma the level is the value plus 129: 126 gives 255, while 128 wraps to -128
    // and gives 1.
    for (auto [value, level] : std::vector<std::pair<int, int>>{{126, 255}, {128, 1}}) {
      for (auto& b : luma)
        for (int32_t& v : b) v = value;
      MovieConvertMacroblock(play.colours, false, luma, chroma, chroma, out.data(), 16, false);
      EXPECT_EQ(out[17], MovieMakePixel(level, level, level, k565)) << value;
    }
  }
  std::vector<uint8_t> wrap = header;
  // The byte is signed, so 0x80 is -128.
  wrap.insert(wrap.end(), {3, 0x80, 0, 0});
  ASSERT_TRUE(play.Decode(3, wrap));
  EXPECT_EQ(pixelAt(3, 3), MovieMakePixel(1, 1, 1, k565)) << "flat -128: sample -64, level 1";
  // Lengths 1, 2, 4, 5, 7 to 11 skip their bytes and leave the macroblock as it was.
  for (int len : {1, 2, 4, 5, 7, 8, 9, 10, 11}) {
    std::vector<uint8_t> skip = header;
    skip.push_back(static_cast<uint8_t>(len));
    skip.insert(skip.end(), static_cast<size_t>(len), 0x7F);
    ASSERT_TRUE(play.Decode(3, skip)) << len;
    EXPECT_EQ(pixelAt(3, 3), MovieMakePixel(1, 1, 1, k565)) << len;
  }
  // A coded block of DC 0 and 31 codes "001" with n = 1 and one "000" (63 zeros) is flat; the
  // codes are read from the least significant bit of each byte.
  std::vector<uint8_t> coded = header;
  // Per block: DC 20 (luma) or 0 (chroma), 31 codes 0x09 ("001", n = 1), then "000".
  LsbPacker bits;
  // A macroblock has four luma blocks, then two chroma blocks. The bits run on from one block to
  // the next without alignment.
  for (int blk = 0; blk < 6; ++blk) {
    bits.Put(blk < 4 ? 20 : 0, 8);
    // The low three bits of 0x09 are 001 and the upper five hold n = 1, which stands for 2 zeros.
    // Thirty-one of them fill 62 of the 63 positions, and the 000 code fills the last.
    for (int i = 0; i < 31; ++i) bits.Put(0x09, 8);
    bits.Put(0, 3);
  }
  const std::vector<uint8_t> packed = bits.Done();
  // Each block takes 8 + 248 + 3 = 259 bits, so six take 1554 bits or 195 bytes, which fits the
  // one-byte length.
  coded.push_back(static_cast<uint8_t>(packed.size()));
  coded.insert(coded.end(), packed.begin(), packed.end());
  ASSERT_TRUE(play.Decode(3, coded)) << play.error;
  // Value 20 is sample 10, and 20 + 129 = 149.
  EXPECT_EQ(pixelAt(0, 0), MovieMakePixel(149, 149, 149, k565)) << "DC 20 over level 128, plus one";
  EXPECT_EQ(pixelAt(15, 15), pixelAt(0, 0));
}

// A kind 3 level code takes its scan position whatever its level, 0 included, in both its short
// and its escaped form; so each block below fills its 63 positions with the same DC-only picture.
TEST(MovieTransformTest, ALevelOfZeroTakesItsPosition) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, int>> firstCode;  // value, bits
  };
  const Case cases[] = {
      {"one zero (000)", {{0b000, 3}}},
      {"level 0 (x11, bits 2-7 zero)", {{0x03, 8}}},
      {"escaped level 0 (x11 all ones, then a 0 byte)", {{0xFF, 8}, {0x00, 8}}},
  };
  for (const Case& c : cases) {
    TransformPlayback play(16, 16, false);
    std::vector<uint8_t> frame = {16, 0, 16, 0, 100, 0, 0, 0};
    LsbPacker bits;
    for (int blk = 0; blk < 6; ++blk) {
      bits.Put(blk < 4 ? 20 : 0, 8);
      for (auto [v, n] : c.firstCode) bits.Put(v, n);
      // These leave exactly one position for the code under test. If it took none, the block would
      // go on reading into the next one's DC and the picture would change.
      for (int i = 0; i < 31; ++i) bits.Put(0x09, 8);  // 62 zeros
    }
    const std::vector<uint8_t> packed = bits.Done();
    frame.push_back(static_cast<uint8_t>(packed.size()));
    frame.insert(frame.end(), packed.begin(), packed.end());
    ASSERT_TRUE(play.Decode(3, frame)) << c.name << ": " << play.error;
    EXPECT_EQ(play.current[0], MovieMakePixel(149, 149, 149, k565)) << c.name;
    // The last pixel belongs to the fourth luma block, so it also shows whether the reader was
    // still in step after three blocks.
    EXPECT_EQ(play.current[255], play.current[0]) << c.name;
  }
}

TEST(MovieTransformTest, PredictedCopiesFollowTheirCodes) {
  // Two macroblocks side by side; the previous picture holds a horizontal ramp.
  TransformPlayback play(32, 16, false);
  // Values differ along a row, so each copied pixel tells which column it came from.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) play.previous[static_cast<size_t>(y) * 32 + x] = static_cast<uint16_t>(x + 100 * y);
  // Per macroblock (MSB first in a little-endian word): copy flag, ignored bit, dx code, dy code.
  uint32_t word = (1u << 31) | (1u << 21);  // both (0, 0)
  std::vector<uint8_t> body = {32, 0, 16, 0, 100, 0, 0, 0};
  PutLE32(body, word);
  ASSERT_TRUE(play.Decode(4, body)) << play.error;
  EXPECT_EQ(play.current[0], play.previous[0]) << "(0, 0) repeats the macroblock";
  EXPECT_EQ(play.current[15 * 32 + 31], play.previous[15 * 32 + 31]);
  // The dx code fills bits 29 to 26. Code 15 reads one pixel to the right, while code 1 reads from
  // the left.
  uint32_t rightward = (1u << 31) | (15u << 26) | (1u << 21);  // (15, 0), then (0, 0)
  std::vector<uint8_t> body2 = {32, 0, 16, 0, 100, 0, 0, 0};
  PutLE32(body2, rightward);
  ASSERT_TRUE(play.Decode(4, body2)) << play.error;
  EXPECT_EQ(play.current[0], play.previous[1]) << "(15, 0) copies from one pixel to the right";
  // The second macroblock has its own vector and doesn't take over the first one's.
  EXPECT_EQ(play.current[16], play.previous[16]);
}

TEST(MovieTransformTest, BrokenFramesAreRefused) {
  RgbPicture src = IntroRgbFrame(45, 32, 32);
  std::vector<uint8_t> intra = EncodeMovieIntraFrame(src, 100);
  TransformEncodeOptions o;
  std::vector<uint8_t> predicted = EncodeMoviePredictedFrame(src, nullptr, o);
  auto with = [](std::vector<uint8_t> b, size_t at, uint8_t v) {
    b[at] = v;
    return b;
  };
  auto cut = [](std::vector<uint8_t> b, size_t n) {
    b.resize(b.size() - n);
    return b;
  };
  // Length 13 covers the DC byte and twelve codes. Each 0xF9 asks for 2 * 31 = 62 zeros, so the
  // second one reaches 124 and passes position 63.
  std::vector<uint8_t> runPast = {16, 0, 16, 0, 100, 0, 0, 0, 13, 0};
  for (int i = 0; i < 12; ++i) runPast.push_back(0xF9);  // 2 * 31 zeros, over and over
  // With byte 7 at 1 the data begins with a DC size code; where it is 0, as in the copy below, the
  // first bit is the copy flag.
  std::vector<uint8_t> escapeLevel0 = {16, 0, 16, 0, 100, 0, 0, 1};
  PutLE32(escapeLevel0, 0xFFFFFFFFu);  // no DC size code starts with nine ones
  std::vector<uint8_t> copyOutside = {16, 0, 16, 0, 100, 0, 0, 0};
  PutLE32(copyOutside, (1u << 31) | (1u << 26));  // dx 1: from the left of the picture
  struct Case {
    const char* name;
    int kind;
    std::vector<uint8_t> body;
  };
  // Setting the high width byte to 0xFF makes the signed width negative, and bytes 0 and 8 make it
  // 2048. A height of 40 isn't a multiple of 16.
  const std::vector<Case> cases = {
      {"header past the body", 3, {16, 0, 16}},
      {"negative width", 3, with(intra, 1, 0xFF)},
      {"height not a multiple of 16", 4, with(predicted, 2, 40)},
      {"width over the limit", 3, with(with(intra, 0, 0), 1, 8)},
      {"quality over 100", 3, with(intra, 4, 101)},
      {"macroblocks past the body", 3, cut(intra, 1)},
      {"run past 63", 3, runPast},
      {"kind 4 bits past the body", 4, cut(predicted, 4)},
      {"DC size code that does not exist", 4, escapeLevel0},
      {"copy from outside the picture", 4, copyOutside},
  };
  for (const Case& c : cases) {
    TransformPlayback play(32, 32, false);
    EXPECT_FALSE(play.Decode(c.kind, c.body)) << c.name;
    EXPECT_FALSE(play.error.empty()) << c.name;
  }
}

TEST(MovieIdctTest, TheFastTransformStaysWithinOneOfTheDoublePrecisionOne) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> level(-40, 40), sparse(0, 3);
  int worst = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    double coeffs[64], reference[64];
    float scaled[64];
    for (int i = 0; i < 64; ++i) {
      // Every third trial fills all coefficients; in the others about three in four are zero, as
      // in real blocks, so shortcuts for empty rows or columns are tried too.
      double c = (trial % 3 == 0 || sparse(rng) == 0) ? level(rng) * 8.0 : 0;
      if (i == 0) c = level(rng) * 16.0;
      coeffs[i] = c;
      // The fast transform expects its row and column factors and the division by 8 to be
      // multiplied in beforehand, while the reference takes the plain coefficients.
      scaled[i] = static_cast<float>(c * MovieAanScale(i / 8) * MovieAanScale(i % 8) / 8);
    }
    MovieInverseDctReference(coeffs, reference);
    int32_t fast[64];
    MovieInverseDct(scaled, fast);
    // The reference is rounded first, so worst counts whole levels and a difference of 1 can come
    // from rounding alone.
    for (int i = 0; i < 64; ++i) worst = std::max(worst, static_cast<int>(std::abs(fast[i] - std::lround(reference[i]))));
  }
  EXPECT_LE(worst, 1);
  // The forward transform is its inverse's inverse.
  double block[64], c[64], back[64];
  // A fixed pattern of values from -50 to 50 with no symmetry to hide swapped rows and columns.
  for (int i = 0; i < 64; ++i) block[i] = (i * 37) % 101 - 50;
  MovieForwardDctReference(block, c);
  MovieInverseDctReference(c, back);
  for (int i = 0; i < 64; ++i) EXPECT_NEAR(back[i], block[i], 1e-9);
}

}  // namespace
