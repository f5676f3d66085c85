#pragma once
// The ciphers of a connection. Towards a login server the client's stream runs through the
// login-stream cipher (two registers stepped once per byte); towards a game server through the
// Twofish keystream (a 256-byte block enciphered again whenever it is used up). The game server's
// stream is XORed with a 16-byte receive pad, the MD5 digest of the first keystream block.
#include <cstddef>
#include <cstdint>

#include <nettle/twofish.h>

#include "net/protocol_constants.h"

// The constants in force (defaults, or KESTRA_PROTOCOL_KEYS), read once. Never logged.
const protocol::ProtocolConstants& ProtocolKeys();
// Tests: read the environment again (or use the given constants).
void ReloadProtocolKeysForTests();
void SetProtocolKeysForTests(const protocol::ProtocolConstants& keys);

// The seed word of the next connect: the relay's login key once one came; while 0, the connect
// takes the "CdKey" value, or else the local address.
uint32_t& SeedWord();

class LoginStreamCipher {
 public:
  void Init(uint32_t seed, const protocol::ProtocolConstants& k);
  void Clear() { a_ = b_ = 0; }
  // Enciphers count bytes from src to dst (may be the same), stepping the registers once per byte.
  void Crypt(uint8_t* dst, const uint8_t* src, std::size_t count);
  uint32_t a() const { return a_; }
  uint32_t b() const { return b_; }

 private:
  uint32_t a_ = 0, b_ = 0;
  uint32_t k1_ = 0, k2_ = 0, k3_ = 0;
};

// The Twofish key word of a connection: the seed bytes as sent (most significant first) read as a
// little-endian number; XORed with C5 for key variant 0, unchanged for variant 1.
uint32_t TwofishKeyWord(uint32_t seed, int keyVariant, const protocol::ProtocolConstants& k);

class TwofishStream {
 public:
  static constexpr std::size_t kBlockSize = 256;
  static constexpr std::size_t kPadSize = 16;

  // Key schedule from the key word (its bytes least significant first, four times), the first
  // keystream block (the bytes 0..255 enciphered) and the receive pad; position 0.
  void Init(uint32_t keyWord);
  // XORs the bytes with the keystream in place; enciphering and deciphering are the same.
  void Crypt(uint8_t* bytes, std::size_t count);
  void ClearPosition() { position_ = 0; }
  std::size_t position() const { return position_; }
  const uint8_t* block() const { return block_; }
  const uint8_t* pad() const { return pad_; }

 private:
  twofish_ctx ctx_{};
  uint8_t block_[kBlockSize] = {};
  uint8_t pad_[kPadSize] = {};
  std::size_t position_ = 0;
};
