// The Huffman decoder against the test shard's own compressor, and its handling of input that
// ends inside a code.
#include <gtest/gtest.h>

#include <random>

#include "net/huffman.h"
#include "tests/net/net_fixture.h"
#include "tools/testshard/lib/shard_codec.h"

namespace {

Bytes DecodeAll(const Bytes& in, unsigned bitPos = 0, std::size_t cap = 65536, HuffmanDecodeResult* out = nullptr) {
  Bytes dec(cap);
  HuffmanDecodeResult r = HuffmanDecode(in.data(), in.size(), bitPos, dec.data(), cap);
  dec.resize(r.decoded);
  if (out) *out = r;
  return dec;
}

TEST(Huffman, CodeTableIsACompletePrefixCode) {
  const HuffmanCode* codes = HuffmanCodeTable();
  double kraft = 0;
  for (unsigned s = 0; s < kHuffmanSymbolCount; ++s) {
    ASSERT_GE(codes[s].bits, 2);
    ASSERT_LE(codes[s].bits, 11);
    kraft += 1.0 / (1u << codes[s].bits);
  }
  EXPECT_DOUBLE_EQ(kraft, 1.0);
  // The shard's independently written table gives the same lengths.
  for (unsigned s = 0; s < kHuffmanSymbolCount; ++s) EXPECT_EQ(testshard::CodeBits(s), codes[s].bits) << s;
}

TEST(Huffman, EveryByteValueRoundTrips) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  Bytes enc = testshard::CompressPackets({all});
  HuffmanDecodeResult r;
  EXPECT_EQ(DecodeAll(enc, 0, 65536, &r), all);
  EXPECT_EQ(r.rawConsumed, enc.size());
  EXPECT_EQ(r.bitPosition, 0u);
}

TEST(Huffman, EndMarkSkipsTheRestOfItsByte) {
  // 0x00 is two bits, the mark four: "00" "1101" then two skipped bits, then 0x00 again.
  Bytes enc{0b00110111, 0b00110100};
  EXPECT_EQ(DecodeAll(enc), (Bytes{0x00, 0x00}));
}

TEST(Huffman, IncompleteCodeWaitsForTheNextRead) {
  std::mt19937 rng(7);
  Bytes data(300);
  for (auto& b : data) b = static_cast<uint8_t>(rng() % 64);
  Bytes enc = testshard::CompressPackets({data});
  // Split at every byte: decode the first part, then the rest from the saved bit position.
  for (std::size_t cut = 0; cut <= enc.size(); ++cut) {
    Bytes first(enc.begin(), enc.begin() + cut);
    HuffmanDecodeResult r1;
    Bytes out = DecodeAll(first, 0, 65536, &r1);
    Bytes rest(enc.begin() + r1.rawConsumed, enc.end());
    HuffmanDecodeResult r2;
    Bytes more = DecodeAll(rest, r1.bitPosition, 65536, &r2);
    out.insert(out.end(), more.begin(), more.end());
    ASSERT_EQ(out, data) << "cut " << cut;
  }
}

// Streams that take every way through the decoder: the end mark at every bit phase and after up
// to six bytes in one lookup, long runs of the two-bit zero, the longest codes back to back.
struct StreamCase {
  const char* name;
  std::vector<Bytes> packets;
};

std::vector<StreamCase> StreamCases() {
  std::mt19937 rng(11);
  std::vector<Bytes> shortPackets, zeroRuns, longCodes;
  for (int i = 0; i < 120; ++i) {
    Bytes p(rng() % 9);
    for (auto& b : p) b = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng());
    shortPackets.push_back(p);
  }
  for (int run = 0; run < 40; ++run) {
    Bytes p(run, 0x00);
    p.push_back(static_cast<uint8_t>(run * 37));
    zeroRuns.push_back(p);
  }
  // 0xA6, 0xA7, 0xA8 and 0xAE have 11-bit codes.
  for (int i = 0; i < 30; ++i) longCodes.push_back({0xA6, 0xA7, static_cast<uint8_t>(i), 0xAE, 0xA8, 0xA8, 0x00});
  return {{"short packets", shortPackets}, {"runs of zeros", zeroRuns}, {"longest codes", longCodes}};
}

TEST(Huffman, PacketStreamsDecodeAtEverySplit) {
  for (const StreamCase& c : StreamCases()) {
    SCOPED_TRACE(c.name);
    Bytes plain;
    for (const Bytes& p : c.packets) plain.insert(plain.end(), p.begin(), p.end());
    Bytes enc = testshard::CompressPackets(c.packets);
    EXPECT_EQ(DecodeAll(enc), plain);
    for (std::size_t cut = 0; cut <= enc.size(); ++cut) {
      Bytes first(enc.begin(), enc.begin() + cut);
      HuffmanDecodeResult r1;
      Bytes out = DecodeAll(first, 0, 65536, &r1);
      Bytes rest(enc.begin() + r1.rawConsumed, enc.end());
      Bytes more = DecodeAll(rest, r1.bitPosition);
      out.insert(out.end(), more.begin(), more.end());
      ASSERT_EQ(out, plain) << "cut " << cut;
    }
  }
}

TEST(Huffman, PacketStreamsDecodeThroughAnyOutputSize) {
  // Decoding in rounds of at most `cap` bytes, each resuming where the last stopped, gives the
  // same bytes whatever the size, including sizes at which the decoder stops mid-lookup.
  for (const StreamCase& c : StreamCases()) {
    SCOPED_TRACE(c.name);
    Bytes plain;
    for (const Bytes& p : c.packets) plain.insert(plain.end(), p.begin(), p.end());
    Bytes enc = testshard::CompressPackets(c.packets);
    for (std::size_t cap = 1; cap <= 120; ++cap) {
      Bytes out;
      std::size_t at = 0;
      unsigned bitPos = 0;
      while (out.size() < plain.size()) {
        Bytes rest(enc.begin() + at, enc.end());
        HuffmanDecodeResult r;
        Bytes part = DecodeAll(rest, bitPos, cap, &r);
        ASSERT_FALSE(part.empty()) << "cap " << cap << " stalled at " << out.size();
        out.insert(out.end(), part.begin(), part.end());
        at += r.rawConsumed;
        bitPos = r.bitPosition;
      }
      ASSERT_EQ(out, plain) << "cap " << cap;
    }
  }
}

TEST(Huffman, OutputCapacityPausesDecoding) {
  Bytes data(100, 0x41);
  Bytes enc = testshard::CompressPackets({data});
  HuffmanDecodeResult r;
  Bytes part = DecodeAll(enc, 0, 37, &r);
  EXPECT_EQ(part.size(), 37u);
  Bytes rest(enc.begin() + r.rawConsumed, enc.end());
  Bytes more = DecodeAll(rest, r.bitPosition);
  part.insert(part.end(), more.begin(), more.end());
  EXPECT_EQ(part, data);
}

TEST(Huffman, BitPositionEightMeansTheFirstByteIsUsedUp) {
  Bytes enc = testshard::CompressPackets({{0x33, 0x01}});
  Bytes with{0xFF};
  with.insert(with.end(), enc.begin(), enc.end());
  EXPECT_EQ(DecodeAll(with, 8), (Bytes{0x33, 0x01}));
}

}  // namespace
