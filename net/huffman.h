#pragma once
// The game server's stream is compressed with a fixed prefix code of 257 symbols: the 256 byte
// values and an end-of-packet mark that realigns the stream to the next byte boundary. Codes are
// 2 to 11 bits, read most significant bit first. Decoding is table-driven: one lookup of the next
// 14 bits yields every whole code in them (up to seven bytes, and the end mark that ends them).
#include <cstddef>
#include <cstdint>

constexpr unsigned kHuffmanSymbolCount = 257;
constexpr unsigned kHuffmanEndOfPacket = 256;
constexpr unsigned kHuffmanMaxBits = 11;

struct HuffmanCode {
  uint8_t bits;   // code length
  uint16_t code;  // its low `bits` bits, most significant first
};
// The code of every symbol, by symbol (256 is the end-of-packet mark).
const HuffmanCode* HuffmanCodeTable();

// Builds the shared decoding table once; later calls do nothing.
void BuildHuffmanTree();

struct HuffmanDecodeResult {
  std::size_t rawConsumed = 0;  // whole bytes of the input used up
  unsigned bitPosition = 0;     // bits already used of the next input byte (0..7)
  std::size_t decoded = 0;      // bytes written to the output
};

// Decodes raw[0..rawCount), starting at bit `bitPosition` (0..8, counted from the most significant
// bit) of raw[0], into out[0..outCapacity). Stops when the output is full or the next code is not
// complete yet; the bits of an incomplete code are left unconsumed for the next call.
HuffmanDecodeResult HuffmanDecode(const uint8_t* raw, std::size_t rawCount, unsigned bitPosition, uint8_t* out,
                                  std::size_t outCapacity);
