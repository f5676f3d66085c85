/*
 * Turns the body of a video frame into 16-bit pixels, one 16 x 16 macroblock at a time. A caller
 * parses the header, builds the dequantisation table for its kind and quality, then runs the
 * matching frame decoder. Coefficient codes are dequantised into a transposed float block, the
 * inverse transform gives integer samples, and the colour conversion writes them to the target.
 * Kind 3 macroblocks carry their own length; kind 4 is one continuous bit stream, so its bit
 * position and DC predictors run on between macroblocks. A failure returns at once, with earlier
 * macroblocks already written.
 */
#include "media/movie_transform_codec.h"

#include <cmath>
#include <cstring>

#include "core/le_bytes.h"
#include "media/movie_idct.h"
#include "media/movie_vlc.h"
#include "media/movie_vq_codec.h"

const uint8_t kMovieScanOrder[64] = {0,  8,  1,  2,  9,  16, 24, 17, 10, 3,  4,  11, 18, 25, 32, 40,
                                     33, 26, 19, 12, 5,  6,  13, 20, 27, 34, 41, 48, 56, 49, 42, 35,
                                     28, 21, 14, 7,  15, 22, 29, 36, 43, 50, 57, 58, 51, 44, 37, 30,
                                     23, 31, 38, 45, 52, 59, 60, 53, 46, 39, 47, 54, 61, 62, 55, 63};

const uint8_t kMovieIntraMatrix[64] = {8,  16, 19, 22, 26, 27, 29, 34, 16, 16, 22, 24, 27, 29, 34, 37,
                                       19, 22, 26, 27, 29, 34, 34, 38, 22, 22, 26, 27, 29, 34, 37, 40,
                                       22, 26, 27, 29, 32, 35, 40, 48, 26, 27, 29, 32, 35, 40, 48, 58,
                                       26, 27, 29, 34, 38, 46, 56, 69, 27, 29, 35, 38, 46, 56, 69, 83};

namespace {

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

int32_t Entry(double scale, int32_t step16) {
  return static_cast<int32_t>(std::llround(scale * static_cast<double>(step16)));
}

// Bits from the least significant upward, bytes in order (kind 3).
class LsbBits {
 public:
  explicit LsbBits(std::span<const uint8_t> d) : d_(d) {}
  // Bytes past the end read as zero, so a look-ahead near the end needs no special case. Only bits
  // consumed by Skip count in used_, which is what Past tests.
  uint32_t Peek(int n) {
    while (have_ < n) {
      uint32_t byte = pos_ < d_.size() ? d_[pos_] : 0;
      ++pos_;
      buf_ |= static_cast<uint64_t>(byte) << have_;
      have_ += 8;
    }
    return static_cast<uint32_t>(buf_ & ((1u << n) - 1));
  }
  // Consumes n bits; false when they run past the data.
  bool Skip(int n) {
    // Loads the bits first, or have_ could go negative when a caller skips more than it has
    // peeked.
    Peek(n);
    buf_ >>= n;
    have_ -= n;
    used_ += static_cast<uint64_t>(n);
    return used_ <= 8 * static_cast<uint64_t>(d_.size());
  }
  bool Past() const { return used_ > 8 * static_cast<uint64_t>(d_.size()); }

 private:
  std::span<const uint8_t> d_;
  size_t pos_ = 0;
  uint64_t buf_ = 0;
  int have_ = 0;
  uint64_t used_ = 0;
};

// 32-bit little-endian words, each read from its most significant bit down (kind 4).
class MsbWordBits {
 public:
  // Rounded up to whole words, because a short last word holds its bytes at the low end, which is
  // read last. Five bytes allow 64 bits: the fifth byte comes out as stream bits 56 to 63, after
  // 24 zero bits.
  explicit MsbWordBits(std::span<const uint8_t> d) : d_(d), limit_(((d.size() + 3) / 4) * 32) {}
  uint32_t Peek(int n) {
    Fill();
    return static_cast<uint32_t>(buf_ >> (64 - n));
  }
  uint32_t Read(int n) {
    // Peek(0) would shift a 64-bit value by 64, which is undefined.
    if (n == 0) return 0;
    uint32_t v = Peek(n);
    buf_ <<= n;
    have_ -= n;
    used_ += static_cast<uint64_t>(n);
    return v;
  }
  bool Past() const { return used_ > limit_; }

 private:
  // Keeps the unread bits at the top of buf_ and tops them up to more than 32, enough for a
  // look-ahead of up to 32 bits.
  void Fill() {
    while (have_ <= 32) {
      uint32_t w = 0;
      for (size_t i = 0; i < 4; ++i) {
        size_t at = word_ * 4 + i;
        if (at < d_.size()) w |= static_cast<uint32_t>(d_[at]) << (8 * i);
      }
      ++word_;
      buf_ |= static_cast<uint64_t>(w) << (32 - have_);
      have_ += 32;
    }
  }
  std::span<const uint8_t> d_;
  uint64_t limit_;
  size_t word_ = 0;
  uint64_t buf_ = 0;
  int have_ = 0;
  uint64_t used_ = 0;
};

// Where coefficient position p (vertical * 8 + horizontal) goes in the transposed array the
// inverse transform takes.
inline int Transposed(int p) { return (p & 7) * 8 + (p >> 3); }

// Formed in double, so the product of level and a 16.16 entry cannot overflow 32 bits.
inline float Coefficient(int32_t level, int32_t entry) {
  return static_cast<float>(static_cast<double>(level) * entry * (1.0 / 65536.0));
}

// Kind 3 coefficients of one block into c (natural order, dequantised); false on a broken code.
bool DecodeRunCoeffs(LsbBits& bits, const int32_t dequant[64], float* c) {
  std::memset(c, 0, 64 * sizeof(float));
  int32_t dc = static_cast<int8_t>(bits.Peek(8));
  if (!bits.Skip(8)) return false;
  c[0] = Coefficient(dc, dequant[0]);
  int i = 1;
  // There is no end-of-block code: the block ends once positions 1 to 63 are accounted for, and
  // the next block starts at the following bit.
  while (i < 64) {
    uint32_t low = bits.Peek(3);
    int zeros = 0;
    int32_t level = 0;
    bool levelCode = false;
    switch (low) {
      case 0b000: zeros = 1; bits.Skip(3); break;
      case 0b100: zeros = 2; bits.Skip(3); break;
      case 0b010: level = 1; levelCode = true; bits.Skip(3); break;
      case 0b110: level = -1; levelCode = true; bits.Skip(3); break;
      case 0b001:
      case 0b101: {
        uint32_t code = bits.Peek(8);
        // The upper five bits are half the run and the low three tell odd from even: in 00011101
        // they are 3 and 101, so 7 zeros.
        zeros = 2 * static_cast<int>(code >> 3) + (low == 0b101 ? 1 : 0);
        bits.Skip(8);
        break;
      }
      default: {  // x11
        levelCode = true;
        uint32_t code = bits.Peek(8);
        uint32_t six = code >> 2;
        bits.Skip(8);
        if (six == 0x3F) {
          level = static_cast<int8_t>(bits.Peek(8));
          bits.Skip(8);
        } else {
          // Sign-extends six bits, so 111110 becomes -2. The pattern for -1 is taken as the escape
          // to a full signed byte; -1 has its own three-bit code.
          level = static_cast<int32_t>(six << 26) >> 26;
        }
        break;
      }
    }
    // A run code can hold 0 zeros and leave i unchanged, so this check is what bounds the loop by
    // the data.
    if (bits.Past()) return false;
    // A level code takes a position, even one whose level is 0; the run codes only skip.
    if (levelCode) {
      int pos = kMovieScanOrder[i];
      c[Transposed(pos)] = Coefficient(level, dequant[pos]);
      ++i;
    } else {
      // Equality is accepted: a run may end exactly on position 63 and finish the block.
      if (zeros > 64 - i) return false;  // a run past position 63
      i += zeros;
    }
  }
  return true;
}

// Kind 4: DC difference and AC codes of one block; false on a broken code.
bool DecodeVlcBlock(MsbWordBits& bits, const int32_t dequant[64], bool chroma, int32_t& predictor, float* c) {
  std::memset(c, 0, 64 * sizeof(float));
  int size = 0;
  MovieDcSizeCode code = MovieLookupDcSize(bits.Peek(9), chroma, &size);
  if (size < 0) return false;
  bits.Read(code.length);
  int32_t diff = 0;
  if (size > 0) {
    uint32_t v = bits.Read(size);
    // A leading 0 bit marks a negative difference. With size 3, 101 is 5, while 010 is 2 - 7 = -5.
    diff = (v >> (size - 1)) ? static_cast<int32_t>(v) : static_cast<int32_t>(v) - ((1 << size) - 1);
  }
  // The sum stays with the caller as the base for the next coded block of the same component.
  predictor += diff;
  c[0] = Coefficient(predictor, dequant[0]);
  int i = 1;
  for (;;) {
    const MovieVlcEntry& e = MovieLookupCoefficient(bits.Peek(16));
    if (e.length == 0) return false;
    bits.Read(e.length);
    int run = 0;
    int32_t level = 0;
    if (e.level == 0 && e.length == 2) break;  // end of block
    if (e.level == 0) {                        // escape
      run = static_cast<int>(bits.Read(6));
      uint32_t l = bits.Read(8);
      // Levels beyond one signed byte take a second byte, announced by 0 or 128. First byte 200
      // gives -56; 0 then 200 gives 200; 128 then 56 gives -200.
      if (l == 0)
        level = static_cast<int32_t>(bits.Read(8));
      else if (l == 128)
        level = static_cast<int32_t>(bits.Read(8)) - 256;
      else
        level = l > 128 ? static_cast<int32_t>(l) - 256 : static_cast<int32_t>(l);
    } else {
      run = e.run;
      level = bits.Read(1) ? -e.level : e.level;
    }
    if (bits.Past()) return false;
    i += run;
    // Must come before the scan table is indexed. A block filled to position 63 still needs its
    // end code: i is then 64 and another coefficient fails here.
    if (i > 63) return false;  // a run past position 63
    int pos = kMovieScanOrder[i];
    c[Transposed(pos)] = Coefficient(level, dequant[pos]);
    ++i;
  }
  return !bits.Past();
}

// Halves a signed sample into a 7-bit two's complement index: 127 gives 63, 0 gives 0 and -2 gives
// 127. The mask keeps the index within 0 to 127.
inline int SampleOf(int32_t v) { return (v >> 1) & 127; }

inline void Put(uint16_t* row, int x, uint16_t p, bool wide) {
  if (wide) {
    row[2 * x] = p;
    row[2 * x + 1] = p;
  } else {
    row[x] = p;
  }
}

// Multiples of 16 let the decoders walk whole macroblocks with no partial edge.
bool SizeOk(int w, int h) {
  return w > 0 && h > 0 && w % 16 == 0 && h % 16 == 0 && w <= kMovieMaxFrameWidth && h <= kMovieMaxFrameHeight;
}

}  // namespace

bool ParseMovieTransformHeader(std::span<const uint8_t> body, int kind, MovieTransformHeader* h, std::string* error) {
  if (body.size() < kMovieTransformHeaderBytes) return Fail(error, "transform frame header past its body");
  // Read as signed, so a stored value of 0x8000 or more turns negative and SizeOk rejects it.
  h->width = static_cast<int16_t>(LoadLE16(body.data()));
  h->height = static_cast<int16_t>(LoadLE16(body.data() + 2));
  h->quality = body[4];
  h->intra = kind == 4 && (body[7] & 1) != 0;
  h->studio = kind == 4 && (body[7] & 2) != 0;
  if (!SizeOk(h->width, h->height)) return Fail(error, "transform frame size not a positive multiple of 16 within 1024 x 768");
  if (h->quality > 100) return Fail(error, "transform frame quality over 100");
  return true;
}

// The step rises linearly from a at DC to b at u + v = 14, in whole numbers before the shift. For
// q = 50, a is 19 and b is 35, so u + v = 7 gives 19 + 112 / 14 = 27. Quality 100 runs from 8 to
// 10, quality 0 from 30 to 60.
int32_t MovieIntraStep(int q, int u, int v) {
  int a = (100 - q) * 22 / 100 + 8;
  int b = (100 - q) * 50 / 100 + 10;
  return (a + ((u + v) * (b - a)) / 14) << 16;
}

// Scales the matrix by (107 - q) / 16 in 16.16: q = 91 uses it unchanged, and q = 75 doubles it,
// so position 1 gets 32. DC keeps step 8 at any quality, and quality 100 uses 8 throughout.
int32_t MoviePredictedStep(int q, int position) {
  if (q >= 100 || position == 0) return 8 << 16;
  int32_t f = ((107 - q) << 16) / 16;
  return kMovieIntraMatrix[position] * f;
}

void MovieBuildIntraDequant(int q, int32_t table[64]) {
  for (int u = 0; u < 8; ++u)
    for (int v = 0; v < 8; ++v)
      table[u * 8 + v] = Entry(MovieAanScale(u) * MovieAanScale(v) / 8, MovieIntraStep(q, u, v));
}

void MovieBuildPredictedDequant(int q, int32_t table[64]) {
  for (int u = 0; u < 8; ++u)
    for (int v = 0; v < 8; ++v)
      table[u * 8 + v] = Entry(MovieAanScale(u) * MovieAanScale(v) / 8, MoviePredictedStep(q, u * 8 + v));
}

// Each quadrant has one luma value and all four share the chroma pair, so one colour lookup serves
// 64 pixels and no inverse transform is run. The values are DC levels, scaled by the table's DC
// entry as in a coded block.
void MovieFillFlatMacroblock(const MovieColourTables& t, int32_t dcEntry, const int8_t luma[4], int8_t cb, int8_t cr,
                             uint16_t* dest, int pitch, bool wide) {
  int cbi = SampleOf(MovieFixedMul(dcEntry, cb)), cri = SampleOf(MovieFixedMul(dcEntry, cr));
  for (int q = 0; q < 4; ++q) {
    uint16_t p = MovieYuvPixel(t, SampleOf(MovieFixedMul(dcEntry, luma[q])), cbi, cri);
    int x0 = (q & 1) * 8, y0 = (q >> 1) * 8;
    for (int y = 0; y < 8; ++y) {
      uint16_t* row = dest + static_cast<ptrdiff_t>(y0 + y) * pitch;
      for (int x = 0; x < 8; ++x) Put(row, x0 + x, p, wide);
    }
  }
}

void MovieConvertMacroblock(const MovieColourTables& t, bool studio, const int32_t luma[4][64], const int32_t* cb,
                            const int32_t* cr, uint16_t* dest, int pitch, bool wide) {
  for (int y = 0; y < 16; ++y) {
    uint16_t* row = dest + static_cast<ptrdiff_t>(y) * pitch;
    const int32_t* cbRow = cb + (y >> 1) * 8;
    const int32_t* crRow = cr + (y >> 1) * 8;
    for (int x = 0; x < 16; ++x) {
      // Luma comes from one of four blocks, chroma from one sample per 2 x 2 pixels. Pixel x = 10,
      // y = 3 uses luma block 1, index 26, and chroma index 13.
      int yi = SampleOf(luma[(y >> 3) * 2 + (x >> 3)][(y & 7) * 8 + (x & 7)]);
      int bi = SampleOf(cbRow[x >> 1]), ri = SampleOf(crRow[x >> 1]);
      if (studio && wide) {
        // The doubled pair of the second conversion: the pixel, then its rounded-up twin.
        row[2 * x] = MovieYuvPixelStudio(t, yi, bi, ri);
        row[2 * x + 1] = MovieYuvPixelStudio(t, yi, bi, ri, true);
      } else {
        Put(row, x, studio ? MovieYuvPixelStudio(t, yi, bi, ri) : MovieYuvPixel(t, yi, bi, ri), wide);
      }
    }
  }
}

bool MovieDecodeIntraFrame(const MovieColourTables& colours, const int32_t dequant[64], std::span<const uint8_t> data,
                           int width, int height, const MovieFrameTarget& target, std::string* error) {
  const int step = target.wide ? 32 : 16;
  size_t pos = 0;
  float coeff[64];
  int32_t luma[4][64], cb[64], cr[64];
  for (int my = 0; my < height / 16; ++my) {
    for (int mx = 0; mx < width / 16; ++mx) {
      if (pos >= data.size()) return Fail(error, "intra frame: macroblocks past the body");
      size_t len = data[pos++];
      if (len > data.size() - pos) return Fail(error, "intra frame: macroblock past the body");
      std::span<const uint8_t> mb = data.subspan(pos, len);
      // Moves on by the stated length whatever the block decoder consumes, so spare bytes at the
      // end do not shift the next macroblock.
      pos += len;
      uint16_t* dest = target.pixels + static_cast<ptrdiff_t>(my) * 16 * target.pitch + mx * step;
      // The length alone selects the form: 3, 6 and 12 are flat colours, 13 and up are coefficient
      // codes.
      if (len == 3 || len == 6 || len == 12) {
        int8_t l[4], b, r;
        auto s = [&](size_t i) { return static_cast<int8_t>(mb[i]); };
        if (len == 3) {
          l[0] = l[1] = l[2] = l[3] = s(0);
          b = s(1);
          r = s(2);
        } else {
          // The 12-byte form uses every second byte: luma at 0, 2, 4 and 6, chroma at 8 and 10.
          size_t k = len == 6 ? 1 : 2;
          for (size_t q = 0; q < 4; ++q) l[q] = s(q * k);
          b = s(4 * k);
          r = s(5 * k);
        }
        MovieFillFlatMacroblock(colours, dequant[0], l, b, r, dest, target.pitch, target.wide);
      } else if (len >= 13) {
        LsbBits bits(mb);
        for (int blk = 0; blk < 6; ++blk) {
          if (!DecodeRunCoeffs(bits, dequant, coeff)) return Fail(error, "intra frame: coefficient codes broken or past the macroblock");
          MovieInverseDctOfTransposed(coeff, blk < 4 ? luma[blk] : (blk == 4 ? cb : cr));
        }
        MovieConvertMacroblock(colours, false, luma, cb, cr, dest, target.pitch, target.wide);
      }
      // Any other length leaves the macroblock as it was.
    }
  }
  return true;
}

bool MovieDecodePredictedFrame(const MovieColourTables& colours, const int32_t dequant[64],
                               std::span<const uint8_t> data, const MovieTransformHeader& h,
                               const MovieFrameTarget& target, std::string* error) {
  if (!h.intra && !target.previous) return Fail(error, "predicted frame without a previous picture");
  MsbWordBits bits(data);
  // One DC predictor each for luma and the two chroma components. They start at 0 for the frame
  // and are not reset by copied macroblocks.
  int32_t predictor[3] = {0, 0, 0};
  float coeff[64];
  int32_t luma[4][64], cb[64], cr[64];
  const int px = target.wide ? 2 : 1;
  for (int my = 0; my < h.height / 16; ++my) {
    for (int mx = 0; mx < h.width / 16; ++mx) {
      uint16_t* dest = target.pixels + static_cast<ptrdiff_t>(my) * 16 * target.pitch + mx * 16 * px;
      // An intra frame has no flag bit at all, so the test order matters: reading one there would
      // misalign the stream.
      if (!h.intra && bits.Read(1)) {
        // This bit is read and dropped; the two offsets start after it.
        bits.Read(1);
        int dxCode = static_cast<int>(bits.Read(4)), dyCode = static_cast<int>(bits.Read(4));
        if (bits.Past()) return Fail(error, "predicted frame: bits past the body");
        // Four-bit two's complement, -8 to 7, subtracted from the position: code 14 is -2, so the
        // copy comes from 2 pixels further right or down.
        int dx = dxCode < 8 ? dxCode : dxCode - 16, dy = dyCode < 8 ? dyCode : dyCode - 16;
        int sx = mx * 16 - dx, sy = my * 16 - dy;
        if (sx < 0 || sy < 0 || sx + 16 > h.width || sy + 16 > h.height)
          return Fail(error, "predicted frame: copy from outside the picture");
        // Both surfaces share pitch and pixel width. memcpy needs areas that do not overlap, so
        // previous must be separate from the surface being built.
        const uint16_t* src = target.previous + static_cast<ptrdiff_t>(sy) * target.pitch + sx * px;
        for (int y = 0; y < 16; ++y)
          std::memcpy(dest + static_cast<ptrdiff_t>(y) * target.pitch, src + static_cast<ptrdiff_t>(y) * target.pitch,
                      static_cast<size_t>(16 * px) * sizeof(uint16_t));
        continue;
      }
      for (int blk = 0; blk < 6; ++blk) {
        // Blocks 0 to 3 share the luma predictor; block 4 takes predictor 1 and block 5 predictor
        // 2.
        int comp = blk < 4 ? 0 : blk - 3;
        if (!DecodeVlcBlock(bits, dequant, comp != 0, predictor[comp], coeff))
          return Fail(error, "predicted frame: coefficient codes broken or past the body");
        MovieInverseDctOfTransposed(coeff, blk < 4 ? luma[blk] : (blk == 4 ? cb : cr));
      }
      MovieConvertMacroblock(colours, h.studio, luma, cb, cr, dest, target.pitch, target.wide);
    }
  }
  if (bits.Past()) return Fail(error, "predicted frame: bits past the body");
  return true;
}
