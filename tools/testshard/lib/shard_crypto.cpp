/*
 * Holds the two byte-wise ciphers that turn the client's stream back into plain bytes, both keyed
 * from the connection's seed. Each keeps a position that moves with every byte, so one lost or
 * repeated byte garbles what follows. The Twofish keystream also yields the 16-byte pad for the
 * shard's own output.
 */
#include "tools/testshard/lib/shard_crypto.h"

#include <nettle/md5.h>

namespace testshard {

LoginStreamDecipher::LoginStreamDecipher(uint32_t seed, const protocol::ProtocolConstants& k)
    : k1_(k.k1), k2_(k.k2), k3_(k.k3) {
  uint16_t seedLow = static_cast<uint16_t>(seed), seedHigh = static_cast<uint16_t>(seed >> 16);
  uint16_t notLow = static_cast<uint16_t>(~seedLow), notHigh = static_cast<uint16_t>(~seedHigh);
  reg1_ = (static_cast<uint32_t>(static_cast<uint16_t>(notLow ^ k.c1)) << 16) | static_cast<uint16_t>(seedLow ^ k.c2);
  reg2_ = (static_cast<uint32_t>(static_cast<uint16_t>(notHigh ^ k.c3)) << 16) | static_cast<uint16_t>(seedHigh ^ k.c4);
}

uint8_t LoginStreamDecipher::Next(uint8_t enciphered) {
  uint8_t plain = enciphered ^ static_cast<uint8_t>(reg1_ & 0xFFu);
  // The old values are kept because each register's new value takes in a bit of the other's old
  // one.
  uint32_t a = reg1_, b = reg2_;
  uint32_t mixed = ((b >> 1) | (a << 31)) ^ k1_;
  reg2_ = ((mixed >> 1) | (a << 31)) ^ k2_;
  reg1_ = ((a >> 1) | (b << 31)) ^ k3_;
  return plain;
}

Keystream::Keystream(uint32_t seed, int keyVariant, const protocol::ProtocolConstants& k) {
  // The seed travels most significant byte first; those four bytes, taken least significant
  // first, are the key word.
  uint8_t sent[4] = {static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                     static_cast<uint8_t>(seed >> 8), static_cast<uint8_t>(seed)};
  // Seed 0x01020304 is sent as 01 02 03 04 and gives the word 0x04030201; with key variant 1 the
  // key is then those four sent bytes repeated four times.
  uint32_t word = sent[0] | (sent[1] << 8) | (sent[2] << 16) | (static_cast<uint32_t>(sent[3]) << 24);
  if (keyVariant == 0) word ^= k.c5;
  uint8_t key[16];
  for (int r = 0; r < 4; ++r)
    for (int b = 0; b < 4; ++b) key[r * 4 + b] = static_cast<uint8_t>(word >> (8 * b));
  twofish128_set_key(&ctx_, key);
  for (int i = 0; i < 256; ++i) stream_[i] = static_cast<uint8_t>(i);
  for (int block = 0; block < 16; ++block)
    twofish_encrypt(&ctx_, 16, stream_ + block * 16, stream_ + block * 16);
  // The pad is the MD5 of the first 256 keystream bytes, so it must be computed before any refill
  // overwrites them.
  md5_ctx m;
  md5_init(&m);
  md5_update(&m, sizeof stream_, stream_);
  md5_digest(&m, sizeof pad_, pad_);
  used_ = 0;
}

void Keystream::Refill() {
  // Each refill encrypts the previous 256 bytes in place, so the stream can only be run forward
  // from its start.
  for (int block = 0; block < 16; ++block)
    twofish_encrypt(&ctx_, 16, stream_ + block * 16, stream_ + block * 16);
  used_ = 0;
}

uint8_t Keystream::Next(uint8_t byte) {
  if (used_ == 256) Refill();
  return byte ^ stream_[used_++];
}

}  // namespace testshard
