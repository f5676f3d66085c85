/*
 * Decodes movie frames into 8-bit palette pictures and writes them out as 16-bit screen pixels,
 * with everything kept in one MovieVqState. For a key frame, MovieSetPalette has to accept the
 * body first, because MovieDecodeKeyFrame relies on the size it stored and the palette count it
 * checked. Delta frames then build on the last picture by swapping the current and previous
 * buffers. MovieOutputVqFrame reads colours from the lookup table, so MovieBuildPixelLookup must
 * run again after a palette change before new colours show.
 */
#include "media/movie_vq_codec.h"

#include <algorithm>
#include <cstring>

#include "core/le_bytes.h"

namespace {

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// The picture size rounded up to whole 16-byte rows of blocks.
size_t PictureBytes(int w, int h) { return (static_cast<size_t>(w) * static_cast<size_t>(h) + 15) & ~size_t{15}; }

// Multiples of 4 let the 4 x 4 blocks tile the picture with no remainder, and the limits keep
// products such as width x height well inside an int.
bool SizeOk(int w, int h) {
  return w > 0 && h > 0 && w % 4 == 0 && h % 4 == 0 && w <= kMovieMaxFrameWidth && h <= kMovieMaxFrameHeight;
}

// Moves bit 9 up to the sign bit and shifts back down: 0x1FF stays 511, 0x200 becomes -512 and
// 0x3FF becomes -1.
int32_t SignExtend10(uint32_t v) { return static_cast<int32_t>(v << 22) >> 22; }

}  // namespace

// Each command gives a run of literals to take from the input and then a copy from earlier output.
// The literals go first, so the copy may reach back into them. On success the result is the size
// held in the header, with or without decode.
int64_t MovieLzUnpack(std::span<const uint8_t> in, uint8_t* out, size_t outCapacity, bool decode) {
  if (in.empty()) return 0;
  size_t pos = 2;
  if (in.size() < 2) return -1;
  // Bit 0 of the first byte means three more bytes stand before the 24-bit big-endian size.
  if (in[0] & 1) pos += 3;
  if (pos + 3 > in.size()) return -1;
  int64_t size = (static_cast<int64_t>(in[pos]) << 16) | (in[pos + 1] << 8) | in[pos + 2];
  pos += 3;
  if (!decode) return size;
  size_t o = 0;
  for (;;) {
    // Only an end command finishes the loop with success; input that runs out before one is
    // broken.
    if (pos >= in.size()) return -1;
    uint8_t b0 = in[pos];
    size_t literals = 0, count = 0, offset = 0, length = 1;
    bool end = false;
    // Short form: 0 to 3 literals, a copy of 3 to 10 bytes, an offset of 1 to 1024. The bytes 0x25
    // 0x10 give 1 literal, count 4 and offset 273.
    if ((b0 & 0x80) == 0) {
      length = 2;
      if (pos + 2 > in.size()) return -1;
      uint8_t b1 = in[pos + 1];
      literals = b0 & 3;
      count = ((b0 >> 2) & 7) + 3;
      offset = ((((b0 >> 5) & 3) << 8) | b1) + 1;
    } else if ((b0 & 0x40) == 0) {
      // Three-byte form: a copy of 4 to 67 bytes from up to 16384 back.
      length = 3;
      if (pos + 3 > in.size()) return -1;
      uint8_t b1 = in[pos + 1], b2 = in[pos + 2];
      literals = b1 >> 6;
      count = (b0 & 0x3F) + 4;
      offset = (((b1 & 0x3F) << 8) | b2) + 1;
    } else if ((b0 & 0x20) == 0) {
      // Four-byte form: a copy of 5 to 1028 bytes from up to 131072 back.
      length = 4;
      if (pos + 4 > in.size()) return -1;
      uint8_t b1 = in[pos + 1], b2 = in[pos + 2], b3 = in[pos + 3];
      literals = b0 & 3;
      count = ((((b0 >> 2) & 3) << 8) | b3) + 5;
      offset = ((((b0 >> 4) & 1) << 16) | (b1 << 8) | b2) + 1;
    } else if (b0 < 0xFC) {
      // Literals only, 4 to 112 in steps of 4; count stays 0, so no copy follows.
      literals = ((b0 & 0x1F) + 1) * 4;
    } else {
      // The end command carries the last 0 to 3 literals.
      literals = b0 & 3;
      end = true;
    }
    pos += length;
    // Neither pos nor o can exceed its limit here, so these subtractions cannot wrap.
    if (literals > in.size() - pos || literals > outCapacity - o) return -1;
    std::memcpy(out + o, in.data() + pos, literals);
    pos += literals;
    o += literals;
    if (end) return size;
    if (count) {
      if (offset > o || count > outCapacity - o) return -1;
      // One byte at a time: an overlapping copy repeats bytes.
      uint8_t* d = out + o;
      const uint8_t* s = d - offset;
      for (size_t i = 0; i < count; ++i) d[i] = s[i];
      o += count;
    }
  }
}

// The key frame flag drops before any check, so delta frames are refused until a key frame has
// fully decoded. The size is stored only after every header check has passed.
bool MovieSetPalette(MovieVqState& s, std::span<const uint8_t> body, int brightness, std::string* error) {
  s.haveKeyFrame = false;
  if (body.size() < 12) return Fail(error, "key frame header past its body");
  int w = LoadLE16(body.data()), h = LoadLE16(body.data() + 2);
  size_t n = LoadLE16(body.data() + 6);
  if (!SizeOk(w, h)) return Fail(error, "key frame size not a positive multiple of 4 within 1024 x 768");
  if (n > 256) return Fail(error, "palette count over 256");
  if (12 + 3 * n > body.size()) return Fail(error, "palette past its body");
  s.width = w;
  s.height = h;
  // Brightness is a percentage: at 150 a component of 200 becomes 300 and is clipped to 255, and a
  // negative value gives black. Entries from n upward keep their earlier colours.
  for (size_t i = 0; i < 3 * n; ++i) {
    unsigned v = static_cast<unsigned>(body[12 + i]) * static_cast<unsigned>(std::max(brightness, 0)) / 100u;
    s.palette[i] = static_cast<uint8_t>(std::min(v, 255u));
  }
  return true;
}

// Does not check the header again: the same body must already have passed MovieSetPalette, or the
// subspan could start past its end.
bool MovieDecodeKeyFrame(MovieVqState& s, std::span<const uint8_t> body, std::string* error) {
  size_t n = LoadLE16(body.data() + 6);
  std::span<const uint8_t> packed = body.subspan(12 + 3 * n);
  size_t size = PictureBytes(s.width, s.height);
  // The buffers keep their capacity from key frame to key frame: no allocation once the largest
  // picture has been seen.
  std::vector<uint8_t>& picture = s.scratchPicture;
  // Unpacking goes into the scratch buffer, so the current picture is replaced only on success.
  // Bytes the stream does not reach stay at index 0.
  picture.assign(size, 0);
  int64_t got = MovieLzUnpack(packed, picture.data(), static_cast<size_t>(s.width) * s.height, true);
  if (got < 0) {
    // The pictures no longer match the header's size: nothing may build on them.
    s.haveKeyFrame = false;
    return Fail(error, "key frame picture: LZ data broken or past the picture");
  }
  s.current.swap(picture);
  // The previous picture needs the full size too, because the next delta frame swaps it in and
  // writes into it.
  s.previous.assign(size, 0);
  // Room for the largest delta frame the map can address, so that later frames allocate nothing.
  picture.reserve(size);
  s.scratchMap.reserve(size / 16);
  s.codebook.reserve(16 * 4096);
  for (auto* v : {&s.motionOffsets, &s.motionDx, &s.motionDy}) v->reserve(4096);
  s.rowTable.resize(2 * static_cast<size_t>(s.height));
  for (int k = 0; k < 2 * s.height; ++k) s.rowTable[static_cast<size_t>(k)] = (k - s.height) * s.width;
  // One entry per block, all zero, so a first delta frame that brings no map of its own still has
  // one to reuse.
  s.blockMap.assign(size / 16, 0);
  s.haveKeyFrame = true;
  return true;
}

// The limit is 24 bits because a value can start at bit 7 of a byte, and 7 + 24 = 31 bits still
// fit the 32-bit word. With 10 bits, value 3 starts at bit 30: byte 3, shifted by 6.
bool MovieUnpackBits(uint32_t* out, std::span<const uint8_t> data, size_t count, int bits) {
  if (bits <= 0 || bits > 24) return false;
  uint64_t totalBits = static_cast<uint64_t>(count) * static_cast<uint64_t>(bits);
  if ((totalBits + 7) / 8 > data.size()) return false;
  const uint32_t mask = (1u << bits) - 1u;
  for (size_t k = 0; k < count; ++k) {
    uint64_t bit = static_cast<uint64_t>(k) * static_cast<uint64_t>(bits);
    size_t byte = static_cast<size_t>(bit / 8);
    uint32_t word = 0;
    // Near the end fewer than four bytes may remain; the size check above ensures that those left
    // hold the whole value.
    for (size_t i = 0; i < 4 && byte + i < data.size(); ++i) word |= static_cast<uint32_t>(data[byte + i]) << (8 * i);
    out[k] = (word >> (bit % 8)) & mask;
  }
  return true;
}

// After the 12-byte header come the motion vectors, the raw blocks, the four-colour blocks and the
// block map, in that order. All checks finish before the block map and pictures are swapped, so a
// refused frame leaves the next one a sound base.
bool MovieDecodeDeltaFrame(MovieVqState& s, std::span<const uint8_t> body, std::string* error) {
  if (!s.haveKeyFrame) return Fail(error, "delta frame before any key frame");
  if (body.size() < 12) return Fail(error, "delta frame header past its body");
  size_t m = LoadLE16(body.data()), r = LoadLE16(body.data() + 2), f = LoadLE16(body.data() + 4);
  int b = LoadLE16(body.data() + 6);
  size_t pos = 12;
  // Each vector takes 20 bits, and the total is rounded up to whole 4-byte words: 1 vector takes 4
  // bytes, 2 vectors (40 bits) take 8.
  size_t motionBytes = ((20 * m + 31) / 8) & ~size_t{3};
  if (motionBytes > body.size() - pos) return Fail(error, "motion vectors past the body");
  std::span<const uint8_t> motion = body.subspan(pos, motionBytes);
  pos += motionBytes;
  if (16 * r > body.size() - pos) return Fail(error, "raw blocks past the body");
  std::span<const uint8_t> raw = body.subspan(pos, 16 * r);
  pos += 16 * r;
  if (8 * f > body.size() - pos) return Fail(error, "four-colour blocks past the body");
  std::span<const uint8_t> four = body.subspan(pos, 8 * f);
  pos += 8 * f;
  const size_t blocks = static_cast<size_t>(s.width / 4) * static_cast<size_t>(s.height / 4);
  const size_t entries = blocks;

  // These arrays only grow. Entries from m upward may be left from an earlier frame, but map
  // values are compared with m before they index here.
  if (s.motionOffsets.size() < m) {
    s.motionOffsets.resize(m);
    s.motionDx.resize(m);
    s.motionDy.resize(m);
  }
  // Motion values: 2m signed 10-bit fields, dx then dy.
  auto field = [&](uint64_t at) {
    uint32_t word = 0;
    size_t byte = static_cast<size_t>(at / 8);
    for (size_t k = 0; k < 4 && byte + k < motion.size(); ++k) word |= static_cast<uint32_t>(motion[byte + k]) << (8 * k);
    return SignExtend10((word >> (at % 8)) & 0x3FF);
  };
  for (size_t i = 0; i < m; ++i) {
    int32_t dx = field(20 * i), dy = field(20 * i + 10);
    s.motionDx[i] = dx;
    s.motionDy[i] = dy;
    s.motionOffsets[i] = dy * s.width + dx;
  }
  std::vector<uint32_t>& map = s.scratchMap;
  if (b != 0 && entries != 0) {
    if (b > 12) return Fail(error, "block map entries over 12 bits");
    map.resize(entries);
    if (!MovieUnpackBits(map.data(), body.subspan(pos), entries, b)) return Fail(error, "block map past the body");
  } else {
    // Without a map of its own the frame reuses the last one, as a copy. It is checked again below
    // because m, r and f can differ in every frame.
    map.assign(s.blockMap.begin(), s.blockMap.end());
  }
  // Every entry must name a vector whose block lies inside the previous picture, or a codebook
  // block. A vector moves by the flat offset dy x width + dx, so one that crosses a row's edge
  // takes its pixels from the neighbouring row, as long as all four rows stay in the picture.
  const size_t perRow = static_cast<size_t>(s.width / 4);
  const int64_t pictureBytes = static_cast<int64_t>(s.width) * s.height;
  for (size_t k = 0; k < entries; ++k) {
    uint32_t v = map[k];
    // Values below m name vectors, the next r raw blocks and the next f four-colour blocks. With m
    // = 3, r = 2 and f = 4, vectors are 0 to 2, raw blocks 3 and 4, four-colour blocks 5 to 8, and
    // 9 is refused.
    if (v < m) {
      const int64_t origin = static_cast<int64_t>(k / perRow) * 4 * s.width + static_cast<int64_t>(k % perRow) * 4;
      const int64_t first = origin + s.motionOffsets[v];
      // The block's last row ends at first + 3 x width + 4. In an 8 x 8 picture block 3 starts at
      // 36 and ends exactly at 64, so it cannot move forward at all.
      if (first < 0 || first + 3 * static_cast<int64_t>(s.width) + 4 > pictureBytes)
        return Fail(error, "motion vector outside the picture");
    } else if (v >= m + r + f) {
      return Fail(error, "block map value past the codebook");
    }
  }
  // The frame is sound: build it.
  if (s.codebook.size() < 16 * (r + f)) s.codebook.resize(16 * (r + f));
  std::memcpy(s.codebook.data(), raw.data(), 16 * r);
  for (size_t i = 0; i < f; ++i) {
    const uint8_t* c = four.data() + 8 * i;
    uint32_t bitsWord = LoadLE32(c + 4);
    uint8_t* dst = s.codebook.data() + 16 * (r + i);
    // The first pixel uses the top two bits of the word: 0x40000000 gives pixel 0 colour c[1] and
    // the other fifteen c[0].
    for (int p = 0; p < 16; ++p) dst[p] = c[(bitsWord >> (30 - 2 * p)) & 3];
  }
  // After this swap map refers to the old entries, so the loop below must read s.blockMap.
  s.blockMap.swap(map);
  // The last picture becomes the source. The buffer now written holds an older one, which is fully
  // replaced because the map covers every block.
  s.current.swap(s.previous);
  const uint8_t* prev = s.previous.data();
  uint8_t* cur = s.current.data();
  for (size_t k = 0; k < entries; ++k) {
    size_t origin = (k / perRow) * 4 * static_cast<size_t>(s.width) + (k % perRow) * 4;
    uint32_t v = s.blockMap[k];
    if (v < m) {
      const uint8_t* src = prev + static_cast<int64_t>(origin) + s.motionOffsets[v];
      for (int row = 0; row < 4; ++row) std::memcpy(cur + origin + row * s.width, src + row * s.width, 4);
    } else {
      const uint8_t* src = s.codebook.data() + 16 * (v - m);
      for (int row = 0; row < 4; ++row) std::memcpy(cur + origin + row * s.width, src + 4 * row, 4);
    }
  }
  return true;
}

// Doubled entries hold the pixel in both halves. MovieOutputVqFrame must get the same doubled
// flag, since it takes its second pixel from the high half.
void MovieBuildPixelLookup(MovieVqState& s, const MoviePixelFormat& f, bool doubled) {
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = s.palette.data() + 3 * i;
    uint32_t p = MovieMakePixel(c[0], c[1], c[2], f);
    s.lookup[static_cast<size_t>(i)] = doubled ? (p | (p << 16)) : p;
  }
}

// Doubling widens rows but adds none, so a doubled row needs 2 x width pixels within the pitch.
void MovieOutputVqFrame(const MovieVqState& s, uint16_t* pixels, int pitch, bool doubled) {
  for (int y = 0; y < s.height; ++y) {
    const uint8_t* src = s.current.data() + static_cast<size_t>(y) * s.width;
    uint16_t* dst = pixels + static_cast<size_t>(y) * pitch;
    if (doubled) {
      for (int x = 0; x < s.width; ++x) {
        uint32_t v = s.lookup[src[x]];
        dst[2 * x] = static_cast<uint16_t>(v);
        dst[2 * x + 1] = static_cast<uint16_t>(v >> 16);
      }
    } else {
      for (int x = 0; x < s.width; ++x) dst[x] = static_cast<uint16_t>(s.lookup[src[x]]);
    }
  }
}

// Writes 2 x count bytes to dest: the input 1, 2 becomes 1, 1, 2, 2.
void MovieDoublePixels8(const uint8_t* src, uint8_t* dest, size_t count) {
  for (size_t i = 0; i < count; ++i) dest[2 * i] = dest[2 * i + 1] = src[i];
}
