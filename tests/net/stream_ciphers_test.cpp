// The connection ciphers: the cryptographic library against published vectors, the key forms, the
// keystream's block boundary, the receive pad and the login-stream registers.
#include <gtest/gtest.h>

#include <cstring>
#include <nettle/md5.h>
#include <nettle/twofish.h>

#include "net/stream_ciphers.h"
#include "tests/net/net_fixture.h"
#include "tools/testshard/lib/shard_crypto.h"

namespace {

// Pins the ciphers down from three sides: the nettle primitives against known answers, the client
// classes against blocks and registers worked out in the test, and client output against the test
// shard's own deciphering. TwofishStream turns a key word into a 256-byte keystream block and a
// pad, while LoginStreamCipher steps two registers once per byte. Both carry state from call to
// call, so the two ends agree only if they process the same bytes in the same order. The constants
// here are made-up patterns that keep the expected values easy to trace; the last test covers
// parsing such constants from text.
protocol::ProtocolConstants TestKeys() {
  protocol::ProtocolConstants k;
  k.c1 = 0x1111;
  k.c2 = 0x2222;
  k.c3 = 0x3333;
  k.c4 = 0x4444;
  k.c5 = 0x55667788u;
  k.k1 = 0x0F0F0F0Fu;
  k.k2 = 0xF0F0F0F0u;
  k.k3 = 0x12345678u;
  return k;
}

// The rows form a chain: each one encrypts the previous row's ciphertext under the previous row's
// plaintext as key, so row three uses a key that is not all zeros.
TEST(CryptoLibrary, TwofishKnownAnswers) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"00000000000000000000000000000000", "00000000000000000000000000000000", "9F589F5CF6122C32B6BFEC2F2AE8C35A"},
      {"00000000000000000000000000000000", "9F589F5CF6122C32B6BFEC2F2AE8C35A", "D491DB16E7B1C39E86CB086B789F5419"},
      {"9F589F5CF6122C32B6BFEC2F2AE8C35A", "D491DB16E7B1C39E86CB086B789F5419", "019F9809DE1711858FAAC3A3BA20FBC3"},
  };
  for (const Case& c : cases) {
    Bytes key = Hex(c.key), plain = Hex(c.plain), want = Hex(c.cipher), got(16);
    twofish_ctx ctx;
    twofish_set_key(&ctx, key.size(), key.data());
    twofish_encrypt(&ctx, 16, got.data(), plain.data());
    EXPECT_EQ(got, want) << c.key;
  }
}

// The last two texts, 62 and 80 bytes, need a second 64-byte block once MD5 adds its padding and
// length, so the carry between blocks is covered too.
TEST(CryptoLibrary, Md5Rfc1321Vectors) {
  struct Case {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    md5_ctx m;
    md5_init(&m);
    md5_update(&m, std::strlen(c.text), reinterpret_cast<const uint8_t*>(c.text));
    Bytes got(16);
    md5_digest(&m, 16, got.data());
    EXPECT_EQ(got, Hex(c.digest)) << c.text;
  }
}

TEST(StreamCiphers, KeyWordOfBothVariants) {
  protocol::ProtocolConstants k = TestKeys();
  // Seed 0x01020304 goes out as 01 02 03 04; read little-endian that is 0x04030201.
  EXPECT_EQ(TwofishKeyWord(0x01020304u, 1, k), 0x04030201u);
  // Variant 0 also XORs in c5, giving 0x51657589 here; variant 1 uses the seed bytes alone.
  EXPECT_EQ(TwofishKeyWord(0x01020304u, 0, k), 0x04030201u ^ 0x55667788u);
}

TEST(StreamCiphers, KeystreamBlockIsTheBytes0To255Enciphered) {
  TwofishStream s;
  s.Init(0x04030201u);
  uint8_t key[16];
  // The 32-bit key word fills the 16-byte key by repetition, low byte first.
  for (int i = 0; i < 16; ++i) key[i] = static_cast<uint8_t>(1 + i % 4);  // 01 02 03 04 four times
  twofish_ctx ctx;
  twofish_set_key(&ctx, 16, key);
  uint8_t want[256];
  for (int i = 0; i < 256; ++i) want[i] = static_cast<uint8_t>(i);
  // Enciphers in place as 16 independent blocks of 16 bytes, with no chaining between them.
  twofish_encrypt(&ctx, 256, want, want);
  EXPECT_EQ(0, std::memcmp(s.block(), want, 256));
  // The pad is the MD5 digest of that block.
  md5_ctx m;
  md5_init(&m);
  md5_update(&m, 256, want);
  uint8_t pad[16];
  md5_digest(&m, 16, pad);
  EXPECT_EQ(0, std::memcmp(s.pad(), pad, 16));
}

TEST(StreamCiphers, The257thByteUsesAFreshBlockMadeOnlyWhenNeeded) {
  TwofishStream s;
  s.Init(0xCAFEF00Du);
  Bytes first(s.block(), s.block() + 256);
  Bytes zeros(256, 0);
  // XOR with zeros leaves the keystream itself in the buffer, so it can be compared with the block
  // directly.
  s.Crypt(zeros.data(), zeros.size());
  EXPECT_EQ(zeros, first);
  EXPECT_EQ(s.position(), 256u);
  EXPECT_EQ(Bytes(s.block(), s.block() + 256), first);  // not enciphered in advance
  uint8_t b = 0;
  // Position 256 means the block is used up. This byte forces the new block, takes its first byte
  // and leaves the position at 1.
  s.Crypt(&b, 1);
  EXPECT_NE(Bytes(s.block(), s.block() + 256), first);
  EXPECT_EQ(b, s.block()[0]);
  EXPECT_EQ(s.position(), 1u);
}

TEST(StreamCiphers, ClientAndShardKeystreamsAgree) {
  protocol::ProtocolConstants k = TestKeys();
  for (int variant : {0, 1}) {
    TwofishStream client;
    client.Init(TwofishKeyWord(0xA1B2C3D4u, variant, k));
    testshard::Keystream shard(0xA1B2C3D4u, variant, k);
    EXPECT_EQ(0, std::memcmp(client.pad(), shard.Pad(), 16));
    Bytes data(700);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
    Bytes enc = data;
    // The split at 300 falls inside the second block, and the two calls cross the boundaries at
    // 256 and 512, so both the carried position and the block renewal must match the shard's.
    client.Crypt(enc.data(), 300);
    client.Crypt(enc.data() + 300, 400);
    for (std::size_t i = 0; i < enc.size(); ++i) ASSERT_EQ(shard.Next(enc[i]), data[i]) << i;
  }
}

TEST(StreamCiphers, LoginStreamRegistersFromTheSeed) {
  protocol::ProtocolConstants k = TestKeys();
  LoginStreamCipher c;
  c.Init(0x12345678u, k);
  // ~S = 0xEDCBA987. A = (0xA987 ^ 0x1111) << 16 | (0x5678 ^ 0x2222); B = (0xEDCB ^ 0x3333) << 16 | (0x1234 ^ 0x4444).
  EXPECT_EQ(c.a(), 0xB896745Au);
  EXPECT_EQ(c.b(), 0xDEF85670u);
  // One step, worked by hand from the register rules.
  uint32_t a = c.a(), b = c.b();
  // B shifts twice, taking A's low bit at the top each time, and A shifts once with B's old low
  // bit, so both results must come from the values before the step. Here they are A = 0x4E7F6C55
  // and B = 0xC0C962EB.
  uint32_t t = ((b >> 1) | (a << 31)) ^ k.k1;
  uint32_t nb = ((t >> 1) | (a << 31)) ^ k.k2;
  uint32_t na = ((a >> 1) | (b << 31)) ^ k.k3;
  uint8_t x = 0x80;
  c.Crypt(&x, &x, 1);
  // The keystream byte is the low byte of A before the step: 0xB896745A gives 0x5A, and the output
  // is 0xDA.
  EXPECT_EQ(x, 0x80 ^ 0x5A);
  EXPECT_EQ(c.a(), na);
  EXPECT_EQ(c.b(), nb);
}

TEST(StreamCiphers, LoginStreamCarriesOverFromPacketToPacket) {
  protocol::ProtocolConstants k = TestKeys();
  Bytes one(62, 0x41), two(3, 0x42);
  LoginStreamCipher c;
  c.Init(0x7F000001u, k);
  Bytes a = one, b = two;
  // There is no Init() between the packets. The single shard decipherer below reads 65 bytes as
  // one stream, so a restart at the second packet would garble its 3 bytes.
  c.Crypt(a.data(), a.data(), a.size());
  c.Crypt(b.data(), b.data(), b.size());
  testshard::LoginStreamDecipher shard(0x7F000001u, k);
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(shard.Next(a[i]), one[i]);
  for (std::size_t i = 0; i < b.size(); ++i) ASSERT_EQ(shard.Next(b[i]), two[i]);
}

TEST(ProtocolConstants, OverridesAndRejects) {
  int rejected = 0;
  // Names match in either case and hex is accepted. The four rejects are C2 (too wide), X9
  // (unknown name), C5 (negative) and K2 (trailing letters); each leaves the defaults alone, and
  // the empty item between two commas is not counted.
  protocol::ProtocolConstants k =
      protocol::ParseProtocolConstants("C1=0x10,k3=4294967295,C2=70000,X9=1,C5=-1,K2=12abc,,c4=7", &rejected);
  protocol::ProtocolConstants d;
  EXPECT_EQ(k.c1, 0x10);
  EXPECT_EQ(k.k3, 0xFFFFFFFFu);
  EXPECT_EQ(k.c4, 7);
  EXPECT_EQ(k.c2, d.c2);  // too wide for 16 bits
  EXPECT_EQ(k.c5, d.c5);
  EXPECT_EQ(k.k2, d.k2);
  EXPECT_EQ(rejected, 4);
}

}  // namespace
