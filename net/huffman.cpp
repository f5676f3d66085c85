#include "net/huffman.h"

#include <cstring>

namespace {

constexpr HuffmanCode kCodes[kHuffmanSymbolCount] = {
    {2, 0}, {5, 31}, {6, 34}, {7, 52}, {7, 117}, {6, 40}, {6, 59}, {7, 50},
    {8, 224}, {8, 98}, {7, 86}, {8, 121}, {9, 413}, {8, 151}, {6, 42}, {7, 87},
    {8, 113}, {8, 91}, {9, 460}, {8, 167}, {7, 37}, {7, 79}, {8, 102}, {8, 125},
    {9, 401}, {9, 462}, {7, 63}, {9, 144}, {8, 89}, {8, 123}, {8, 145}, {8, 198},
    {6, 45}, {9, 390}, {8, 111}, {9, 147}, {10, 460}, {8, 90}, {10, 430}, {10, 448},
    {9, 328}, {9, 330}, {9, 130}, {10, 415}, {9, 369}, {9, 288}, {9, 231}, {10, 499},
    {9, 331}, {9, 256}, {9, 400}, {6, 19}, {9, 353}, {9, 293}, {9, 307}, {9, 405},
    {9, 371}, {9, 458}, {9, 134}, {9, 489}, {9, 219}, {9, 492}, {9, 139}, {9, 133},
    {5, 10}, {8, 150}, {8, 156}, {9, 451}, {9, 412}, {9, 143}, {9, 399}, {9, 145},
    {9, 135}, {9, 198}, {9, 375}, {9, 137}, {9, 214}, {9, 140}, {9, 494}, {9, 491},
    {9, 132}, {9, 356}, {9, 373}, {9, 461}, {8, 94}, {9, 136}, {9, 299}, {9, 370},
    {9, 266}, {9, 141}, {9, 314}, {9, 284}, {10, 481}, {10, 480}, {9, 391}, {10, 476},
    {10, 479}, {7, 116}, {9, 415}, {8, 141}, {8, 228}, {7, 121}, {9, 234}, {9, 225},
    {8, 64}, {7, 65}, {9, 267}, {9, 176}, {8, 106}, {8, 193}, {7, 113}, {7, 120},
    {8, 177}, {9, 332}, {7, 67}, {8, 118}, {7, 102}, {7, 77}, {9, 138}, {6, 47},
    {8, 201}, {9, 206}, {9, 329}, {9, 352}, {10, 442}, {10, 414}, {10, 927}, {9, 229},
    {9, 404}, {9, 388}, {9, 294}, {7, 48}, {8, 108}, {9, 289}, {9, 488}, {10, 449},
    {10, 285}, {10, 355}, {10, 901}, {10, 987}, {10, 381}, {10, 262}, {10, 919}, {10, 590},
    {7, 46}, {8, 152}, {10, 828}, {10, 814}, {10, 489}, {9, 191}, {10, 991}, {10, 477},
    {10, 813}, {10, 749}, {10, 779}, {10, 263}, {10, 744}, {10, 990}, {10, 293}, {10, 488},
    {9, 233}, {10, 461}, {10, 437}, {9, 357}, {10, 562}, {10, 737}, {11, 942}, {11, 966},
    {11, 994}, {10, 517}, {10, 666}, {10, 584}, {10, 717}, {10, 571}, {11, 965}, {10, 593},
    {10, 745}, {10, 594}, {9, 490}, {11, 928}, {11, 913}, {10, 572}, {11, 914}, {11, 981},
    {10, 563}, {10, 716}, {11, 912}, {10, 443}, {11, 929}, {11, 964}, {10, 529}, {10, 515},
    {9, 298}, {10, 561}, {11, 992}, {10, 667}, {11, 983}, {10, 514}, {11, 941}, {10, 531},
    {10, 595}, {10, 812}, {10, 573}, {10, 575}, {10, 815}, {10, 284}, {10, 900}, {10, 796},
    {10, 380}, {10, 778}, {10, 736}, {10, 630}, {10, 592}, {11, 995}, {10, 918}, {10, 399},
    {10, 516}, {10, 518}, {10, 560}, {10, 613}, {10, 530}, {10, 574}, {11, 940}, {11, 915},
    {11, 993}, {10, 478}, {11, 982}, {10, 797}, {11, 997}, {11, 996}, {10, 519}, {11, 967},
    {10, 631}, {11, 980}, {8, 192}, {10, 354}, {10, 986}, {10, 292}, {10, 436}, {10, 612},
    {10, 829}, {10, 465}, {10, 431}, {10, 926}, {10, 591}, {11, 883}, {10, 585}, {11, 882},
    {9, 359}, {10, 528}, {10, 570}, {10, 440}, {11, 943}, {10, 398}, {10, 748}, {7, 98},
    {4, 13},
};

// One entry per value of the next 11 input bits:
//   bits 0-7 first byte, 8-15 second byte, 16-19 bits of both codes, 20-23 bits of the first code,
//   24-25 count of bytes (1 or 2; 0 when the first code is the end-of-packet mark).
constexpr unsigned kIndexBits = kHuffmanMaxBits;
constexpr unsigned kTableSize = 1u << kIndexBits;

struct DecodeTable {
  uint32_t entry[kTableSize];
};

DecodeTable MakeTable() {
  DecodeTable t{};
  uint16_t firstSymbol[kTableSize] = {};
  uint8_t firstBits[kTableSize] = {};
  for (unsigned s = 0; s < kHuffmanSymbolCount; ++s) {
    unsigned bits = kCodes[s].bits;
    unsigned base = static_cast<unsigned>(kCodes[s].code) << (kIndexBits - bits);
    for (unsigned i = 0; i < (1u << (kIndexBits - bits)); ++i) {
      firstSymbol[base + i] = static_cast<uint16_t>(s);
      firstBits[base + i] = static_cast<uint8_t>(bits);
    }
  }
  for (unsigned idx = 0; idx < kTableSize; ++idx) {
    unsigned s0 = firstSymbol[idx];
    unsigned b0 = firstBits[idx];
    uint32_t e = (b0 << 16) | (b0 << 20);
    if (s0 == kHuffmanEndOfPacket) {
      t.entry[idx] = e;
      continue;
    }
    e |= s0 | (1u << 24);
    unsigned rest = (idx << b0) & (kTableSize - 1);
    unsigned s1 = firstSymbol[rest];
    unsigned b1 = firstBits[rest];
    if (s1 != kHuffmanEndOfPacket && b0 + b1 <= kIndexBits) {
      e = s0 | (s1 << 8) | ((b0 + b1) << 16) | (b0 << 20) | (2u << 24);
    }
    t.entry[idx] = e;
  }
  return t;
}

const DecodeTable& Table() {
  static const DecodeTable table = MakeTable();
  return table;
}

inline uint64_t LoadBE64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return __builtin_bswap64(v);
}

}  // namespace

const HuffmanCode* HuffmanCodeTable() { return kCodes; }

void BuildHuffmanTree() { (void)Table(); }

HuffmanDecodeResult HuffmanDecode(const uint8_t* raw, std::size_t rawCount, unsigned bitPosition, uint8_t* out,
                                  std::size_t outCapacity) {
  const uint32_t* table = Table().entry;
  std::size_t bit = bitPosition > 8 ? 8 : bitPosition;
  const std::size_t totalBits = rawCount * 8;
  std::size_t n = 0;
  if (bit > totalBits) bit = totalBits;

  // Fast path: eight input bytes at hand give at least 57 bits, room for four lookups of 11 bits;
  // four lookups write at most eight bytes.
  while ((bit >> 3) + 8 <= rawCount && n + 8 <= outCapacity) {
    uint64_t w = LoadBE64(raw + (bit >> 3)) << (bit & 7);
    for (int k = 0; k < 4; ++k) {
      uint32_t e = table[w >> (64 - kIndexBits)];
      unsigned count = e >> 24;
      unsigned used = (e >> 16) & 15;
      if (count == 0) {
        bit = (bit + used + 7) & ~static_cast<std::size_t>(7);
        break;
      }
      out[n] = static_cast<uint8_t>(e);
      out[n + 1] = static_cast<uint8_t>(e >> 8);
      n += count;
      bit += used;
      w <<= used;
    }
  }

  // Tail: one code at a time, with the missing input bits read as zeros and checked against the
  // length of the code found.
  while (n < outCapacity && bit < totalBits) {
    std::size_t byte = bit >> 3;
    uint32_t window = 0;
    for (std::size_t i = 0; i < 3; ++i) window = (window << 8) | (byte + i < rawCount ? raw[byte + i] : 0u);
    unsigned idx = (window >> (24 - kIndexBits - (bit & 7))) & (kTableSize - 1);
    uint32_t e = table[idx];
    unsigned first = (e >> 20) & 15;
    if (bit + first > totalBits) break;  // incomplete code: wait for more input
    if ((e >> 24) == 0) {
      bit = (bit + first + 7) & ~static_cast<std::size_t>(7);
      continue;
    }
    out[n++] = static_cast<uint8_t>(e);
    bit += first;
  }

  HuffmanDecodeResult r;
  if (bit > totalBits) bit = totalBits;
  r.rawConsumed = bit >> 3;
  r.bitPosition = static_cast<unsigned>(bit & 7);
  r.decoded = n;
  return r;
}
