/*
 * Two independent ciphers and the constants they start from. Each cipher needs Init before Crypt
 * and carries its state from call to call, so a stream may be cut into pieces of any size as long
 * as the bytes stay in order. The constants are loaded on first use and kept in one static object,
 * which the test functions overwrite.
 */
#include "net/stream_ciphers.h"

#include <cstring>
#include <nettle/md5.h>

#include "core/ks_report.h"

namespace {

protocol::ProtocolConstants LoadKeys() {
  int rejected = 0;
  protocol::ProtocolConstants k = protocol::ProtocolConstantsFromEnvironment(&rejected);
  if (rejected > 0)
    KSReport::warning("%s: %d malformed entries ignored.\n", protocol::kProtocolKeysVariable, rejected);
  return k;
}

protocol::ProtocolConstants& Keys() {
  static protocol::ProtocolConstants keys = LoadKeys();
  return keys;
}

}  // namespace

const protocol::ProtocolConstants& ProtocolKeys() { return Keys(); }
void ReloadProtocolKeysForTests() { Keys() = LoadKeys(); }
void SetProtocolKeysForTests(const protocol::ProtocolConstants& keys) { Keys() = keys; }

uint32_t& SeedWord() {
  static uint32_t seed = 0;
  return seed;
}

void LoginStreamCipher::Init(uint32_t seed, const protocol::ProtocolConstants& k) {
  uint32_t s = seed, n = ~seed;
  // The seed's halves are spread over both registers, each beside its complement: with c1 to c4
  // zero, seed 0x12345678 gives a_ 0xA9875678 and b_ 0xEDCB1234.
  a_ = (((n & 0xFFFFu) ^ k.c1) << 16) | ((s & 0xFFFFu) ^ k.c2);
  b_ = (((n >> 16) ^ k.c3) << 16) | ((s >> 16) ^ k.c4);
  k1_ = k.k1;
  k2_ = k.k2;
  k3_ = k.k3;
}

void LoginStreamCipher::Crypt(uint8_t* dst, const uint8_t* src, std::size_t count) {
  uint32_t a = a_, b = b_;
  for (std::size_t i = 0; i < count; ++i) {
    dst[i] = static_cast<uint8_t>(src[i] ^ (a & 0xFF));
    uint32_t t = ((b >> 1) | (a << 31)) ^ k1_;
    // b shifts twice, both times taking in the old a's low bit. The result waits in newB because
    // a's own step still needs the old b.
    uint32_t newB = ((t >> 1) | (a << 31)) ^ k2_;
    a = ((a >> 1) | (b << 31)) ^ k3_;
    b = newB;
  }
  a_ = a;
  b_ = b;
}

uint32_t TwofishKeyWord(uint32_t seed, int keyVariant, const protocol::ProtocolConstants& k) {
  uint32_t word = __builtin_bswap32(seed);
  return keyVariant == 0 ? word ^ k.c5 : word;
}

void TwofishStream::Init(uint32_t keyWord) {
  uint8_t key[16];
  for (int i = 0; i < 16; ++i) key[i] = static_cast<uint8_t>(keyWord >> (8 * (i % 4)));
  twofish_set_key(&ctx_, sizeof key, key);
  for (std::size_t i = 0; i < kBlockSize; ++i) block_[i] = static_cast<uint8_t>(i);
  // The block is enciphered before it is hashed, as the pad must come from keystream and not from
  // the plain 0..255.
  twofish_encrypt(&ctx_, kBlockSize, block_, block_);
  md5_ctx md5;
  md5_init(&md5);
  md5_update(&md5, kBlockSize, block_);
  md5_digest(&md5, kPadSize, pad_);
  position_ = 0;
}

void TwofishStream::Crypt(uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    // The refill waits until another byte is needed, so position_ may rest at 256 between calls.
    // From position 250, 10 bytes take 6 from this block and 4 from the next.
    if (position_ == kBlockSize) {
      twofish_encrypt(&ctx_, kBlockSize, block_, block_);
      position_ = 0;
    }
    std::size_t n = kBlockSize - position_;
    if (n > count) n = count;
    const uint8_t* k = block_ + position_;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t x, y;
      std::memcpy(&x, bytes + i, 8);
      std::memcpy(&y, k + i, 8);
      x ^= y;
      std::memcpy(bytes + i, &x, 8);
    }
    for (; i < n; ++i) bytes[i] ^= k[i];
    bytes += n;
    count -= n;
    position_ += n;
  }
}
