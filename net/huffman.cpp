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

// The first code of the next 11 input bits: its symbol (bits 0-8) and length (bits 12-15). The
// careful path near the end of the input and of the output reads one code at a time from it.
constexpr unsigned kFirstBits = kHuffmanMaxBits;
constexpr unsigned kFirstSize = 1u << kFirstBits;

// The fast path's tables, one entry per value of the next kIndexBits input bits, describing every
// whole code that fits in them (up to seven bytes) and an end-of-packet mark that ends them:
//   length[i]  bits 0-3: input bits the entry uses up (its codes, with the mark's code);
//              bit 6: the entry ends with the mark, skip to the next byte boundary after it.
//              Shift counts use only their low six bits, so the byte shifts the bit window as is.
//   bytes[i]   the bytes decoded, first in the low byte, and their count in the top byte.
// Only the length is on the path from one lookup to the next; the bytes are loaded beside it.
constexpr unsigned kIndexBits = 14;
constexpr unsigned kMaxSymbols = 7;
constexpr unsigned kTableSize = 1u << kIndexBits;
constexpr uint8_t kEndsWithMark = 1u << 6;

struct DecodeTables {
  uint8_t length[kTableSize];
  uint64_t bytes[kTableSize];
  uint16_t first[kFirstSize];
};

void FillTables(DecodeTables& t) {
  for (unsigned s = 0; s < kHuffmanSymbolCount; ++s) {
    unsigned bits = kCodes[s].bits;
    unsigned base = static_cast<unsigned>(kCodes[s].code) << (kFirstBits - bits);
    for (unsigned i = 0; i < (1u << (kFirstBits - bits)); ++i) t.first[base + i] = static_cast<uint16_t>(s | (bits << 12));
  }
  for (unsigned idx = 0; idx < kTableSize; ++idx) {
    uint64_t bytes = 0;
    unsigned used = 0, count = 0, mark = 0;
    while (count < kMaxSymbols) {
      // The next code, from the bits of the index not used yet, as the first-code table sees them.
      unsigned rest = (idx << used) & (kTableSize - 1);
      uint16_t f = t.first[rest >> (kIndexBits - kFirstBits)];
      unsigned symbol = f & 0x1FF, bits = f >> 12;
      if (used + bits > kIndexBits) break;  // its code goes on past the index
      used += bits;
      if (symbol == kHuffmanEndOfPacket) {
        mark = kEndsWithMark;
        break;
      }
      bytes |= static_cast<uint64_t>(symbol) << (8 * count);
      ++count;
    }
    t.length[idx] = static_cast<uint8_t>(used | mark);
    t.bytes[idx] = bytes | (static_cast<uint64_t>(count) << 56);
  }
}

const DecodeTables& Tables() {
  static DecodeTables tables;  // 148 KB: filled in place, never on the stack
  static const bool filled = (FillTables(tables), true);
  (void)filled;
  return tables;
}

inline uint64_t LoadBE64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return __builtin_bswap64(v);
}

inline void Store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

// The fast path: while eight input bytes and kFastOutputRoom output bytes are at hand. Returns the
// bit position it stopped at; `n` counts the bytes written.
constexpr unsigned kLookupsPerRefill = 56 / kIndexBits;  // a refill guarantees 56 bits
constexpr std::size_t kFastOutputRoom = kLookupsPerRefill * kMaxSymbols + 8;

std::size_t DecodeFast(const DecodeTables& t, const uint8_t* raw, std::size_t rawCount, std::size_t bit,
                       uint8_t* out, std::size_t outCapacity, std::size_t& n) {
  if (rawCount < 8 + (bit >> 3) || n + kFastOutputRoom > outCapacity) return bit;
  // The bit window: its top bit is the next input bit; `avail` of its bits are known to be input
  // bits, loaded from the bytes before `p`.
  const uint8_t* p = raw + (bit >> 3);
  const uint8_t* const lastLoad = raw + rawCount - 8;
  uint64_t w = 0;
  unsigned avail = 0;
  auto refill = [&] {
    w |= LoadBE64(p) >> avail;
    p += (63 - avail) >> 3;
    avail |= 56;
  };
  refill();
  w <<= bit & 7;
  avail -= bit & 7;
  uint8_t* o = out + n;
  uint8_t* const oLimit = out + outCapacity - kFastOutputRoom;
  while (p <= lastLoad && o <= oLimit) {
    refill();
#pragma GCC unroll 8
    for (unsigned k = 0; k < kLookupsPerRefill; ++k) {
      const std::size_t i = w >> (64 - kIndexBits);
      const unsigned length = t.length[i];
      const uint64_t bytes = t.bytes[i];
      w <<= (length & 63);
      avail -= length & 15;
      Store64(o, bytes);
      o += bytes >> 56;
      if (length & kEndsWithMark) {
        // The input realigns to the next byte boundary; the window's bits below stay byte-aligned.
        w <<= avail & 7;
        avail &= ~7u;
        break;
      }
    }
  }
  n = static_cast<std::size_t>(o - out);
  return static_cast<std::size_t>(p - raw) * 8 - avail;
}

}  // namespace

const HuffmanCode* HuffmanCodeTable() { return kCodes; }

void BuildHuffmanTree() { (void)Tables(); }

HuffmanDecodeResult HuffmanDecode(const uint8_t* raw, std::size_t rawCount, unsigned bitPosition, uint8_t* out,
                                  std::size_t outCapacity) {
  const DecodeTables& tables = Tables();
  std::size_t bit = bitPosition > 8 ? 8 : bitPosition;
  const std::size_t totalBits = rawCount * 8;
  std::size_t n = 0;
  if (bit > totalBits) bit = totalBits;

  bit = DecodeFast(tables, raw, rawCount, bit, out, outCapacity, n);

  // Near the end: one code at a time, with the missing input bits read as zeros and checked
  // against the length of the code found.
  while (n < outCapacity && bit < totalBits) {
    std::size_t byte = bit >> 3;
    uint32_t window = 0;
    for (std::size_t i = 0; i < 3; ++i) window = (window << 8) | (byte + i < rawCount ? raw[byte + i] : 0u);
    unsigned idx = (window >> (24 - kFirstBits - (bit & 7))) & (kFirstSize - 1);
    uint16_t f = tables.first[idx];
    unsigned symbol = f & 0x1FF, bits = f >> 12;
    if (bit + bits > totalBits) break;  // incomplete code: wait for more input
    bit += bits;
    if (symbol == kHuffmanEndOfPacket)
      bit = (bit + 7) & ~static_cast<std::size_t>(7);
    else
      out[n++] = static_cast<uint8_t>(symbol);
  }

  HuffmanDecodeResult r;
  if (bit > totalBits) bit = totalBits;
  r.rawConsumed = bit >> 3;
  r.bitPosition = static_cast<unsigned>(bit & 7);
  r.decoded = n;
  return r;
}
