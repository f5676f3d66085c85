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
