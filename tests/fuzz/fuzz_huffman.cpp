// The table-driven Huffman decoder on arbitrary bytes, checked against a plain bit-by-bit walk of
// the code table. Input: byte 0 gives the start bit and the output capacity; the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "net/huffman.h"

namespace {

// A symbol of -1 marks an inner node and a child of -1 a missing branch. Children are indexes, not
// pointers, because the vector moves its nodes as it grows.
struct Node {
  int symbol = -1;
  int child[2] = {-1, -1};
};

// Enters each code from its highest bit down, so the 3-bit code 101 follows child 1, then 0, then
// 1.
std::vector<Node> BuildTree() {
  std::vector<Node> tree(1);
  const HuffmanCode* codes = HuffmanCodeTable();
  for (unsigned s = 0; s < kHuffmanSymbolCount; ++s) {
    int at = 0;
    for (int b = codes[s].bits - 1; b >= 0; --b) {
      int bit = (codes[s].code >> b) & 1;
      if (tree[at].child[bit] < 0) {
        // The size before the push is the index the new node will get, so the link has to be set
        // first.
        tree[at].child[bit] = static_cast<int>(tree.size());
        tree.push_back(Node{});
      }
      at = tree[at].child[bit];
    }
    tree[at].symbol = static_cast<int>(s);
  }
  return tree;
}

// The reference: walk the tree bit by bit.
HuffmanDecodeResult Reference(const uint8_t* raw, std::size_t n, unsigned bitPos, uint8_t* out, std::size_t cap) {
  static const std::vector<Node> tree = BuildTree();
  std::size_t bit = bitPos, done = bit, total = n * 8, count = 0;
  int at = 0;
  while (bit < total && count < cap) {
    int b = (raw[bit >> 3] >> (7 - (bit & 7))) & 1;
    ++bit;
    at = tree[at].child[b];
    if (tree[at].symbol < 0) continue;
    if (tree[at].symbol == static_cast<int>(kHuffmanEndOfPacket))
      bit = (bit + 7) & ~static_cast<std::size_t>(7);
    else
      out[count++] = static_cast<uint8_t>(tree[at].symbol);
    // Only whole symbols move this mark, so the bits of a code cut off by the end of the input are
    // not reported as consumed.
    done = bit;
    at = 0;
  }
  HuffmanDecodeResult r;
  // Position 21 splits into 2 whole bytes and bit 5.
  r.rawConsumed = done >> 3;
  r.bitPosition = static_cast<unsigned>(done & 7);
  r.decoded = count;
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  unsigned bitPos = data[0] % 9;
  // A first byte of 0x35 gives start bit 53 % 9 = 8 and capacity 3 * 7 = 21. Small capacities make
  // the decoder stop on a full output.
  std::size_t cap = (data[0] >> 4) == 0 ? 65536 : (data[0] >> 4) * 7;
  ++data;
  --size;
  // With no stream bytes, a later start bit would lie past the end.
  if (bitPos > 0 && size == 0) bitPos = 0;
  std::vector<uint8_t> a(cap), b(cap);
  HuffmanDecodeResult got = HuffmanDecode(data, size, bitPos, a.data(), cap);
  HuffmanDecodeResult want = Reference(data, size, bitPos, b.data(), cap);
  if (got.decoded != want.decoded || got.rawConsumed != want.rawConsumed || got.bitPosition != want.bitPosition)
    __builtin_trap();
  // Only the decoded bytes are compared, and their counts are already known to match.
  if (std::memcmp(a.data(), b.data(), got.decoded) != 0) __builtin_trap();
  return 0;
}
