#pragma once
// The shard's side of the stream ciphers: it undoes the client's login-stream cipher and Twofish
// keystream, and XORs its own game-mode output with the receive pad the client expects.
#include <cstddef>
#include <cstdint>

#include <nettle/twofish.h>

#include "net/protocol_constants.h"

namespace testshard {

// Two registers seeded from the client's seed; one step per byte, whatever the byte.
class LoginStreamDecipher {
 public:
  LoginStreamDecipher() = default;
  LoginStreamDecipher(uint32_t seed, const protocol::ProtocolConstants& k);
  uint8_t Next(uint8_t enciphered);

 private:
  uint32_t reg1_ = 0, reg2_ = 0;
  uint32_t k1_ = 0, k2_ = 0, k3_ = 0;
};

// The client's Twofish keystream for one connection, and the receive pad derived from it.
class Keystream {
 public:
  Keystream() = default;
  // keyVariant 0: the key of a login connection (the seed bytes XOR C5); 1: of a game connection.
  Keystream(uint32_t seed, int keyVariant, const protocol::ProtocolConstants& k);
  uint8_t Next(uint8_t byte);
  const uint8_t* Pad() const { return pad_; }

 private:
  void Refill();
  twofish_ctx ctx_{};
  uint8_t stream_[256] = {};
  unsigned used_ = 256;
  uint8_t pad_[16] = {};
};

}  // namespace testshard
