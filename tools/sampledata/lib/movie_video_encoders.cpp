/*
 * Encodes pictures into movie frame bodies, by two separate routes that keep nothing between
 * calls. Indexed pictures are coded exactly: a key frame packs every pixel, while a delta frame
 * sorts 4 x 4 blocks into motion copies and two codebooks, then writes a map of indices into them.
 * RGB pictures go through ToPlanes, MacroblockBlocks and Quantise, and the levels end up in one of
 * two bit streams with opposite bit orders. Blocks and macroblocks are counted by whole division,
 * so delta and transform frames carry no partial ones at the right or bottom edge.
 */
#include "tools/sampledata/lib/movie_video_encoders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

#include "core/le_bytes.h"
#include "media/movie_idct.h"
#include "media/movie_transform_codec.h"
#include "media/movie_vlc.h"
#include "tools/sampledata/lib/movie_lz_encoder.h"

namespace {

// --- Vector quantisation -------------------------------------------------------------------------

std::array<uint8_t, 16> BlockAt(const IndexedPicture& p, int x, int y) {
  std::array<uint8_t, 16> b{};
  for (int r = 0; r < 4; ++r)
    std::memcpy(b.data() + 4 * r, p.pixels.data() + static_cast<size_t>(y + r) * p.width + x, 4);
  return b;
}

// Smallest width, at least 1, whose codes cover `values` different indices: 4 values need 2 bits,
// 5 need 3.
int BitsFor(size_t values) {
  int b = 1;
  while ((size_t{1} << b) < values) ++b;
  return b;
}

// Appends `count` values of `bits` bits, least significant first.
class LsbWriter {
 public:
  // Fewer than 8 bits wait in acc_ between calls, so a new value goes in just above them. The
  // mask's shift needs `bits` below 32. Writing 0b100 and then 0b010, 3 bits each, leaves 0b010100
  // waiting.
  void Put(uint32_t v, int bits) {
    acc_ |= static_cast<uint64_t>(v & ((1u << bits) - 1u)) << have_;
    have_ += bits;
    while (have_ >= 8) {
      out.push_back(static_cast<uint8_t>(acc_));
      acc_ >>= 8;
      have_ -= 8;
    }
  }
  // Needed before `out` is read, or up to 7 bits are missing; the last byte's unused high bits are
  // zero. With nothing waiting it adds no byte.
  void Flush() {
    if (have_ > 0) out.push_back(static_cast<uint8_t>(acc_));
    acc_ = 0;
    have_ = 0;
  }
  std::vector<uint8_t> out;

 private:
  uint64_t acc_ = 0;
  int have_ = 0;
};

// --- Transform codecs ----------------------------------------------------------------------------

struct Planes {
  int width = 0, height = 0;
  std::vector<double> y, cb, cr;  // full scale: level - 128; chroma at half resolution
};

// The studio conversion squeezes luma into 16 to 235 (white gives 16 + 219), the other uses 0 to
// 255. Chroma is computed for each pixel first and then averaged over 2 x 2 squares.
Planes ToPlanes(const RgbPicture& p, bool studio) {
  Planes s;
  s.width = p.width;
  s.height = p.height;
  s.y.resize(static_cast<size_t>(p.width) * p.height);
  std::vector<double> cbFull(s.y.size()), crFull(s.y.size());
  for (size_t i = 0; i < s.y.size(); ++i) {
    double r = p.rgb[3 * i], g = p.rgb[3 * i + 1], b = p.rgb[3 * i + 2];
    double Y, Cb, Cr;
    if (studio) {
      Y = 16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255;
      Cb = 128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255;
      Cr = 128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255;
    } else {
      Y = 0.299 * r + 0.587 * g + 0.114 * b;
      Cb = -0.168736 * r - 0.331264 * g + 0.5 * b + 128;
      Cr = 0.5 * r - 0.418688 * g - 0.081312 * b + 128;
    }
    s.y[i] = Y - 128;
    cbFull[i] = Cb - 128;
    crFull[i] = Cr - 128;
  }
  // An odd last column or row gets no chroma sample. MacroblockBlocks derives its chroma row
  // length by the same division, and the two must stay equal.
  int cw = p.width / 2, ch = p.height / 2;
  s.cb.resize(static_cast<size_t>(cw) * ch);
  s.cr.resize(s.cb.size());
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      double a = 0, c = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          size_t i = static_cast<size_t>(2 * y + dy) * p.width + 2 * x + dx;
          a += cbFull[i];
          c += crFull[i];
        }
      s.cb[static_cast<size_t>(y) * cw + x] = a / 4;
      s.cr[static_cast<size_t>(y) * cw + x] = c / 4;
    }
  return s;
}

// The six 8 x 8 blocks of macroblock (mx, my): four luma, Cb, Cr.
void MacroblockBlocks(const Planes& s, int mx, int my, double blocks[6][64]) {
  // Bit 1 of q picks the lower half and bit 0 the right half, so the luma order is top left, top
  // right, bottom left, bottom right. Nothing is checked against the plane's size: callers pass
  // only macroblocks that lie wholly inside.
  for (int q = 0; q < 4; ++q)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        blocks[q][y * 8 + x] = s.y[static_cast<size_t>(my * 16 + (q >> 1) * 8 + y) * s.width + mx * 16 + (q & 1) * 8 + x];
  int cw = s.width / 2;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      size_t i = static_cast<size_t>(my * 8 + y) * cw + mx * 8 + x;
      blocks[4][y * 8 + x] = s.cb[i];
      blocks[5][y * 8 + x] = s.cr[i];
    }
}

int Clamp(int v, int lo, int hi) { return std::min(hi, std::max(lo, v)); }

// Levels of one block in scan order (index 0 the DC): coefficient / step, rounded.
std::array<int, 64> Quantise(const double block[64], int32_t (*step)(int, int, int), int quality, bool predicted) {
  double c[64];
  MovieForwardDctReference(block, c);
  std::array<int, 64> levels{};
  for (int i = 0; i < 64; ++i) {
    int pos = kMovieScanOrder[i];
    // Steps are 16.16 fixed point: 131072 means 2.0, and a coefficient of 7 becomes 3.5, rounded
    // away from zero to 4. `step` is not called when `predicted` is set, so it may be null then.
    // Levels are not limited here; each writer clamps them to its own range.
    double st = (predicted ? MoviePredictedStep(quality, pos) : step(quality, pos / 8, pos % 8)) / 65536.0;
    levels[static_cast<size_t>(i)] = static_cast<int>(std::lround(c[pos] / st));
  }
  return levels;
}

int32_t IntraStepAt(int q, int u, int v) { return MovieIntraStep(q, u, v); }

// Kind 3 codes of one block, least significant bit first.
void PutRunCodes(LsbWriter& w, const std::array<int, 64>& levels) {
  // The DC takes a plain signed byte. The other 63 positions must all be accounted for, trailing
  // zeros included, since no end mark is written.
  w.Put(static_cast<uint32_t>(Clamp(levels[0], -128, 127)) & 0xFF, 8);
  int i = 1;
  while (i < 64) {
    int zeros = 0;
    while (i + zeros < 64 && levels[static_cast<size_t>(i + zeros)] == 0) ++zeros;
    while (zeros > 0) {
      if (zeros >= 3) {
        // A run of 3 or more takes one byte: half its length in the upper five bits, and 101 or
        // 001 below for odd or even. Seven zeros give half 3 and odd, so 0b00011101. The longest
        // possible run, 63, still fits as 2 * 31 + 1.
        int n = std::min(zeros, 63);
        int half = std::min(n / 2, 31);
        bool odd = n - 2 * half == 1;
        w.Put(static_cast<uint32_t>((half << 3) | (odd ? 0b101 : 0b001)), 8);
        int used = 2 * half + (odd ? 1 : 0);
        zeros -= used;
        i += used;
      } else if (zeros == 2) {
        w.Put(0b100, 3);
        zeros = 0;
        i += 2;
      } else {
        w.Put(0b000, 3);
        zeros = 0;
        i += 1;
      }
    }
    // A run that reaches the block's end has no level after it.
    if (i >= 64) break;
    int level = Clamp(levels[static_cast<size_t>(i)], -128, 127);
    if (level == 1) {
      w.Put(0b010, 3);
    } else if (level == -1) {
      w.Put(0b110, 3);
    } else if (level >= -32 && level <= 31) {
      w.Put((static_cast<uint32_t>(level & 0x3F) << 2) | 0b11, 8);
    } else {
      // Six one bits would be level -1 in the short form, but -1 has its own 3-bit code above,
      // which leaves this pattern free to announce a full signed byte. Level 40 is written as
      // 0xFF, then 40; level 5 needs only (5 << 2) | 3 = 23.
      w.Put((0x3Fu << 2) | 0b11, 8);
      w.Put(static_cast<uint32_t>(level) & 0xFF, 8);
    }
    ++i;
  }
}

// 32-bit little-endian words, most significant bit first.
class MsbWordWriter {
 public:
  void Put(uint32_t v, int bits) {
    for (int b = bits - 1; b >= 0; --b) {
      word_ = (word_ << 1) | ((v >> b) & 1u);
      if (++have_ == 32) Emit();
    }
  }
  std::vector<uint8_t> Finish() {
    if (have_ > 0) {
      // Moves the remaining bits to the top of the word, where reading starts, with zeros below.
      // have_ is 1 to 31 here, so the shift is valid. Finish then moves the buffer out, so a
      // writer serves for one stream.
      word_ <<= (32 - have_);
      Emit();
    }
    return std::move(out_);
  }

 private:
  void Emit() {
    PutLE32(out_, word_);
    word_ = 0;
    have_ = 0;
  }
  std::vector<uint8_t> out_;
  uint32_t word_ = 0;
  int have_ = 0;
};

// The size code tells how many bits of difference follow. Positive values go as they are, negative
// ones with 2^size - 1 added, so a leading 0 bit marks a negative: 5 is size 3 and 101, -5 is size
// 3 and 010. Zero is size 0 with no further bits.
void PutDc(MsbWordWriter& w, int diff, bool chroma) {
  int size = 0;
  while ((1 << size) <= std::abs(diff)) ++size;
  const MovieDcSizeCode& code = MovieDcSizeCodes(chroma)[static_cast<size_t>(size)];
  w.Put(code.bits, code.length);
  if (size > 0) w.Put(static_cast<uint32_t>(diff > 0 ? diff : diff + (1 << size) - 1), size);
}

// Codes the 63 AC levels only; PutDc must have written the DC just before. Each code covers a run
// of zeros and the level that ends it, and zeros after the last level are implied by the end code.
void PutVlcBlock(MsbWordWriter& w, const std::array<int, 64>& levels) {
  int run = 0;
  for (int i = 1; i < 64; ++i) {
    int level = Clamp(levels[static_cast<size_t>(i)], -255, 255);
    if (level == 0) {
      ++run;
      continue;
    }
    const MovieVlcCode* code = MovieFindCoefficientCode(run, std::abs(level));
    if (code) {
      w.Put(code->bits, code->length);
      w.Put(level < 0 ? 1 : 0, 1);
    } else {
      // Pairs without a table code are spelled out: escape, 6-bit run, then the level. Magnitudes
      // up to 127 take one byte. Larger ones get a prefix byte, 0 or 128, which the short form
      // never produces: 200 is 0, 200 and -200 is 128, 56.
      w.Put(kMovieEscapeCode, 6);
      w.Put(static_cast<uint32_t>(run), 6);
      if (level >= 1 && level <= 127) {
        w.Put(static_cast<uint32_t>(level), 8);
      } else if (level <= -1 && level >= -127) {
        w.Put(static_cast<uint32_t>(level + 256), 8);
      } else if (level >= 128) {
        w.Put(0, 8);
        w.Put(static_cast<uint32_t>(level), 8);
      } else {
        w.Put(128, 8);
        w.Put(static_cast<uint32_t>(level + 256), 8);
      }
    }
    run = 0;
  }
  w.Put(kMovieEndOfBlockCode, 2);
}

std::vector<uint8_t> TransformHeader(int width, int height, int quality, uint8_t flags) {
  std::vector<uint8_t> out;
  PutLE16(out, static_cast<uint16_t>(width));
  PutLE16(out, static_cast<uint16_t>(height));
  // The quantiser works from the same quality, so it must fit this byte for header and levels to
  // agree.
  out.push_back(static_cast<uint8_t>(quality));
  out.push_back(0);
  out.push_back(0);
  out.push_back(flags);
  return out;
}

// The vector is subtracted, unlike in delta frames, where it is added: dx = 3 at mx = 1 reads from
// x = 13. The test is byte for byte on the source pictures (48 bytes are 16 pixels), not on
// decoded ones.
bool MacroblockMatches(const RgbPicture& a, const RgbPicture& b, int mx, int my, int dx, int dy) {
  int sx = mx * 16 - dx, sy = my * 16 - dy;
  if (sx < 0 || sy < 0 || sx + 16 > b.width || sy + 16 > b.height) return false;
  for (int y = 0; y < 16; ++y) {
    const uint8_t* p = a.rgb.data() + (static_cast<size_t>(my * 16 + y) * a.width + mx * 16) * 3;
    const uint8_t* q = b.rgb.data() + (static_cast<size_t>(sy + y) * b.width + sx) * 3;
    if (std::memcmp(p, q, 48) != 0) return false;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeMovieKeyFrame(const IndexedPicture& p, bool longLzHeader) {
  std::vector<uint8_t> out;
  size_t n = std::min<size_t>(p.palette.size() / 3, 256);
  PutLE16(out, static_cast<uint16_t>(p.width));
  PutLE16(out, static_cast<uint16_t>(p.height));
  PutLE16(out, 0);
  PutLE16(out, static_cast<uint16_t>(n));
  PutLE32(out, 0);
  out.insert(out.end(), p.palette.begin(), p.palette.begin() + static_cast<std::ptrdiff_t>(3 * n));
  std::vector<uint8_t> packed = MovieLzPack(p.pixels, longLzHeader);
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

// Works in two passes, because map indices depend on the final table sizes: the first assigns each
// block to a vector or codebook, the second writes the map.
std::vector<uint8_t> EncodeMovieDeltaFrame(const IndexedPicture& prev, const IndexedPicture& next,
                                           const std::vector<std::pair<int, int>>& motions) {
  // (0, 0) comes first, so an unchanged block takes it before other vectors are tried. Duplicates
  // are dropped.
  std::vector<std::pair<int, int>> vectors{{0, 0}};
  for (auto v : motions)
    if (std::find(vectors.begin(), vectors.end(), v) == vectors.end()) vectors.push_back(v);
  const int bw = next.width / 4, bh = next.height / 4;
  // Per block: a vector index, or a codebook block (raw, or four-colour when it has <= 4 colours).
  std::vector<int> vectorOf(static_cast<size_t>(bw) * bh, -1);
  std::map<std::array<uint8_t, 16>, int> rawIndex, fourIndex;
  std::vector<std::array<uint8_t, 16>> raw, four;
  std::vector<bool> used(vectors.size(), false);
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx) {
      std::array<uint8_t, 16> want = BlockAt(next, bx * 4, by * 4);
      for (size_t v = 0; v < vectors.size(); ++v) {
        int sx = bx * 4 + vectors[v].first, sy = by * 4 + vectors[v].second;
        // BlockAt does no bounds check, so sources outside the previous picture have to be skipped
        // here.
        if (sx < 0 || sy < 0 || sx + 4 > prev.width || sy + 4 > prev.height) continue;
        if (BlockAt(prev, sx, sy) == want) {
          vectorOf[static_cast<size_t>(by) * bw + bx] = static_cast<int>(v);
          used[v] = true;
          break;
        }
      }
      if (vectorOf[static_cast<size_t>(by) * bw + bx] >= 0) continue;
      std::vector<uint8_t> colours(want.begin(), want.end());
      std::sort(colours.begin(), colours.end());
      colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
      // A four-colour entry costs 8 bytes (four colours and a 32-bit word) against 16 for a raw
      // one. Equal blocks share an entry.
      auto& index = colours.size() <= 4 ? fourIndex : rawIndex;
      auto& list = colours.size() <= 4 ? four : raw;
      if (!index.count(want)) {
        index[want] = static_cast<int>(list.size());
        list.push_back(want);
      }
    }
  // Only the vectors in use go into the frame, in their order.
  std::vector<int> vectorSlot(vectors.size(), -1);
  std::vector<std::pair<int, int>> kept;
  for (size_t v = 0; v < vectors.size(); ++v)
    if (used[v]) {
      vectorSlot[v] = static_cast<int>(kept.size());
      kept.push_back(vectors[v]);
    }
  const size_t m = kept.size(), r = raw.size(), f = four.size();
  if (m + r + f > 4096) return {};
  int bits = BitsFor(std::max<size_t>(m + r + f, 2));
  std::vector<uint8_t> out;
  PutLE16(out, static_cast<uint16_t>(m));
  PutLE16(out, static_cast<uint16_t>(r));
  PutLE16(out, static_cast<uint16_t>(f));
  PutLE16(out, static_cast<uint16_t>(bits));
  PutLE32(out, 0);
  LsbWriter mv;
  for (auto [dx, dy] : kept) {
    // Ten bits hold -512 to 511 in two's complement: -3 is written as 1021.
    mv.Put(static_cast<uint32_t>(dx) & 0x3FF, 10);
    mv.Put(static_cast<uint32_t>(dy) & 0x3FF, 10);
  }
  mv.Flush();
  // Rounds the table up to whole 32-bit words: one vector (20 bits) takes 4 bytes, two (40 bits)
  // take 8, none takes 0.
  mv.out.resize(((20 * m + 31) / 8) & ~size_t{3}, 0);
  out.insert(out.end(), mv.out.begin(), mv.out.end());
  for (const auto& b : raw) out.insert(out.end(), b.begin(), b.end());
  for (const auto& b : four) {
    std::vector<uint8_t> colours(b.begin(), b.end());
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    while (colours.size() < 4) colours.push_back(colours.back());
    uint32_t word = 0;
    for (int p = 0; p < 16; ++p) {
      uint32_t c = static_cast<uint32_t>(std::find(colours.begin(), colours.end(), b[static_cast<size_t>(p)]) - colours.begin());
      // Pixel 0 sits in the top two bits and pixel 15 in the lowest. The search finds a colour's
      // first place, so the repeated padding colours are never referenced.
      word |= c << (30 - 2 * p);
    }
    out.insert(out.end(), colours.begin(), colours.begin() + 4);
    PutLE32(out, word);
  }
  LsbWriter map;
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx) {
      size_t k = static_cast<size_t>(by) * bw + bx;
      std::array<uint8_t, 16> want = BlockAt(next, bx * 4, by * 4);
      // One index range spans the three tables in file order: vectors, raw blocks, four-colour
      // blocks. With 2 vectors and 3 raw blocks, the first four-colour block is 5.
      uint32_t v;
      if (vectorOf[k] >= 0) {
        v = static_cast<uint32_t>(vectorSlot[static_cast<size_t>(vectorOf[k])]);
      } else if (fourIndex.count(want)) {
        v = static_cast<uint32_t>(m + r + static_cast<size_t>(fourIndex[want]));
      } else {
        v = static_cast<uint32_t>(m + static_cast<size_t>(rawIndex[want]));
      }
      map.Put(v, bits);
    }
  map.Flush();
  out.insert(out.end(), map.out.begin(), map.out.end());
  // The decoder reads each map entry as a 32-bit word: the last bytes are padded.
  out.insert(out.end(), {0, 0, 0});
  return out;
}

std::vector<uint8_t> EncodeMovieIntraFrame(const RgbPicture& picture, int quality) {
  std::vector<uint8_t> out = TransformHeader(picture.width, picture.height, quality, 0);
  Planes s = ToPlanes(picture, false);
  int32_t dq[64];
  MovieBuildIntraDequant(quality, dq);
  const double dcEntry = dq[0] / 65536.0;
  double blocks[6][64];
  // A flat value as the signed byte that the DC entry scales back to it.
  auto code = [&](double v) {
    return static_cast<uint8_t>(static_cast<int8_t>(Clamp(static_cast<int>(std::lround(v / dcEntry)), -128, 127)));
  };
  for (int my = 0; my < picture.height / 16; ++my)
    for (int mx = 0; mx < picture.width / 16; ++mx) {
      MacroblockBlocks(s, mx, my, blocks);
      // Flat macroblocks (each block one value) take a flat form: 3 bytes when the four luma
      // quadrants agree, 6 or (on odd columns, for variety) 12 otherwise.
      bool flat = true;
      double value[6];
      for (int b = 0; b < 6 && flat; ++b) {
        value[b] = blocks[b][0];
        for (int i = 1; i < 64; ++i)
          if (std::abs(blocks[b][i] - value[b]) > 0.75) flat = false;
      }
      // In each form the first byte is both the choice of form and the count of bytes after it.
      if (flat) {
        bool oneLuma = std::abs(value[0] - value[1]) < 1 && std::abs(value[0] - value[2]) < 1 && std::abs(value[0] - value[3]) < 1;
        if (oneLuma) {
          out.insert(out.end(), {3, code(value[0]), code(value[4]), code(value[5])});
        } else if (mx % 2 == 0) {
          out.push_back(6);
          for (int b = 0; b < 6; ++b) out.push_back(code(value[b]));
        } else {
          out.push_back(12);
          for (int b = 0; b < 6; ++b) out.insert(out.end(), {code(value[b]), 0});
        }
        continue;
      }
      LsbWriter w;
      for (int b = 0; b < 6; ++b) PutRunCodes(w, Quantise(blocks[b], &IntraStepAt, quality, false));
      // The six blocks share one bit stream without alignment between them. Padding it to at least
      // 13 bytes keeps its length byte from being taken for the flat forms 3, 6 and 12.
      w.Flush();
      while (w.out.size() < 13) w.out.push_back(0);
      if (w.out.size() > 255) {
        // Too much detail for one length byte: the macroblock goes flat at its mean colours.
        double mean[6];
        for (int b = 0; b < 6; ++b) {
          mean[b] = 0;
          for (int i = 0; i < 64; ++i) mean[b] += blocks[b][i] / 64;
        }
        out.push_back(6);
        for (int b = 0; b < 6; ++b) out.push_back(code(mean[b]));
        continue;
      }
      out.push_back(static_cast<uint8_t>(w.out.size()));
      out.insert(out.end(), w.out.begin(), w.out.end());
    }
  return out;
}

std::vector<uint8_t> EncodeMoviePredictedFrame(const RgbPicture& picture, const RgbPicture* previous,
                                               const TransformEncodeOptions& o) {
  // Without a previous picture the frame is intra whatever the options say.
  const bool intra = o.intra || !previous;
  std::vector<uint8_t> out = TransformHeader(picture.width, picture.height, o.quality,
                                             static_cast<uint8_t>((intra ? 1 : 0) | (o.studio ? 2 : 0)));
  Planes s = ToPlanes(picture, o.studio);
  MsbWordWriter w;
  // Running DC values for luma, Cb and Cr. They last for the whole frame, and copied macroblocks
  // leave them unchanged.
  int predictor[3] = {0, 0, 0};
  double blocks[6][64];
  std::vector<std::pair<int, int>> motions{{0, 0}};
  for (auto v : o.motions)
    if (v.first >= -8 && v.first <= 7 && v.second >= -8 && v.second <= 7) motions.push_back(v);
  for (int my = 0; my < picture.height / 16; ++my)
    for (int mx = 0; mx < picture.width / 16; ++mx) {
      if (!intra) {
        bool copied = false;
        for (auto [dx, dy] : motions) {
          if (!MacroblockMatches(picture, *previous, mx, my, dx, dy)) continue;
          // A copy is 10 bits: 1, 0 and two 4-bit vector parts (-3 becomes 13), which is why
          // vectors outside -8 to 7 were left out. Other macroblocks start with a 0 bit, except in
          // intra frames, which have no such flag.
          w.Put(1, 1);
          w.Put(0, 1);
          w.Put(static_cast<uint32_t>(dx) & 15, 4);
          w.Put(static_cast<uint32_t>(dy) & 15, 4);
          copied = true;
          break;
        }
        if (copied) continue;
        w.Put(0, 1);
      }
      MacroblockBlocks(s, mx, my, blocks);
      for (int b = 0; b < 6; ++b) {
        std::array<int, 64> levels = Quantise(blocks[b], nullptr, o.quality, true);
        int comp = b < 4 ? 0 : b - 3;
        int dc = Clamp(levels[0], -255, 255);
        int diff = Clamp(dc - predictor[comp], -255, 255);
        // Adds what was sent, not the wanted DC, so the predictor stays equal to the sum of the
        // written differences after clamping. From -200 to 200 the difference 400 is cut to 255
        // and the predictor becomes 55; the next block can send the other 145.
        predictor[comp] += diff;
        PutDc(w, diff, comp != 0);
        PutVlcBlock(w, levels);
      }
    }
  std::vector<uint8_t> bits = w.Finish();
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}
