// The field codec: the length field, the bounds of every read, text fields and UTF-16 order.
#include <gtest/gtest.h>

#include "net/packet_codec.h"
#include "tests/net/net_fixture.h"

namespace {

// The big-endian length in bytes 1 and 2 is kept current by every write, so the packet can be sent
// at any point without a closing step. It starts at 3 for the header, and one byte plus four bytes
// make it 8.
TEST(PacketCodec, VariablePacketLengthFollowsTheBytesWritten) {
  PacketBuffer p;
  PacketBegin(p, 0x12);
  EXPECT_EQ(Bytes(p.data(), p.data() + p.size()), (Bytes{0x12, 0x00, 0x03}));
  PacketPut8(p, 0x24);
  PacketPut32(p, 0xA1B2C3D4u);
  EXPECT_EQ(Bytes(p.data(), p.data() + p.size()), (Bytes{0x12, 0x00, 0x08, 0x24, 0xA1, 0xB2, 0xC3, 0xD4}));
  EXPECT_EQ(PacketLength(p.bytes()), 8u);
}

TEST(PacketCodec, FixedPacketHasItsTableLengthAndRefusesWritesPastIt) {
  PacketBuffer p;
  // A fixed packet has its full size from the start and writes fill it in. The 9 takes the one
  // free byte; the 10 finds no room, sets the overflow mark and leaves the contents as they were.
  PacketBegin(p, 0x73);  // 2 bytes
  EXPECT_EQ(p.size(), 2u);
  PacketPut8(p, 9);
  EXPECT_FALSE(p.overflowed());
  PacketPut8(p, 10);
  EXPECT_TRUE(p.overflowed());
  EXPECT_EQ(Bytes(p.data(), p.data() + p.size()), (Bytes{0x73, 9}));
}

// The writes alternate between the buffers, so a write position shared by both would mix up their
// fields.
TEST(PacketCodec, TwoFixedPacketsBuiltAtOnceKeepTheirOwnPositions) {
  PacketBuffer a, b;
  PacketBegin(a, 0x05);
  PacketBegin(b, 0x09);
  PacketPut16(a, 0x1122);
  PacketPut32(b, 0xAABBCCDDu);
  PacketPut16(a, 0x3344);
  EXPECT_EQ(Bytes(a.data(), a.data() + a.size()), (Bytes{0x05, 0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(Bytes(b.data(), b.data() + b.size()), (Bytes{0x09, 0xAA, 0xBB, 0xCC, 0xDD}));
}

TEST(PacketCodec, VariablePacketStopsAt65535Bytes) {
  PacketBuffer p;
  PacketBegin(p, 0xBF);
  // 65532 bytes and the three-byte header make 65535, the most a 16-bit length field can hold. One
  // more byte is refused, where it would otherwise wrap the length to 0.
  std::vector<uint8_t> big(65532, 7);
  PacketPutBytes(p, big.data(), big.size());
  EXPECT_FALSE(p.overflowed());
  EXPECT_EQ(p.size(), 65535u);
  PacketPut8(p, 1);
  EXPECT_TRUE(p.overflowed());
  EXPECT_EQ(p.size(), 65535u);
}

TEST(PacketCodec, ReadsStopAtThePacketEnd) {
  // A variable packet of 6 bytes: three field bytes.
  Bytes pk{0xBF, 0x00, 0x06, 0x01, 0x02, 0x03, 0xEE /* beyond the length field */};
  PacketBytes p(pk.data(), pk.size());
  // Offsets count from the first field byte, after the header, so 0 here means byte 3 of the
  // packet.
  uint32_t off = 0;
  // Starts out non-zero so that the checks can tell a value cleared by a failed read from one left
  // alone. A failed read also leaves the offset where it was.
  uint16_t v16 = 0xFFFF;
  uint8_t v8 = 0xFF;
  ASSERT_TRUE(PacketGet16(p, off, v16));
  EXPECT_EQ(v16, 0x0102);
  EXPECT_FALSE(PacketGet16(p, off, v16));  // one byte left: no half value
  EXPECT_EQ(v16, 0);
  EXPECT_EQ(off, 2u);
  ASSERT_TRUE(PacketGet8(p, off, v8));  // the last byte
  EXPECT_EQ(v8, 3);
  EXPECT_FALSE(PacketGet8(p, off, v8));
  EXPECT_EQ(v8, 0);
  EXPECT_EQ(off, 3u);
  uint32_t v32 = 1;
  EXPECT_FALSE(PacketGet32(p, off, v32));
  EXPECT_EQ(v32, 0u);
}

TEST(PacketCodec, LengthFieldLargerThanTheBytesPresentIsCapped) {
  // The length field says 0x1000, or 4096, but four bytes are present. The capped length leaves a
  // single field byte, too few for either two-byte read below.
  Bytes pk{0xBF, 0x10, 0x00, 0x01};
  PacketBytes p(pk.data(), pk.size());
  EXPECT_EQ(PacketLength(p), 4u);
  uint32_t off = 0;
  uint16_t v = 0;
  EXPECT_FALSE(PacketGet16(p, off, v));
  const uint8_t* field = nullptr;
  EXPECT_FALSE(PacketGetFixed(p, off, field, 2));
  EXPECT_EQ(field, nullptr);
}

TEST(PacketCodec, StringsMustEndInsideThePacket) {
  struct Case {
    const char* name;
    Bytes packet;
    bool ok;
    const char* text;
    // A successful read moves past the NUL as well: "hi" ends at offset 3. A failed one does not
    // move.
    uint32_t offsetAfter;
  } cases[] = {
      {"nul before the end", {0xAE, 0x00, 0x07, 'h', 'i', 0, 'x'}, true, "hi", 3},
      {"nul is the last byte", {0xAE, 0x00, 0x06, 'h', 'i', 0}, true, "hi", 3},
      {"text fills the packet", {0xAE, 0x00, 0x05, 'h', 'i'}, false, nullptr, 0},
      {"offset at the end", {0xAE, 0x00, 0x03}, false, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PacketBytes p(c.packet.data(), c.packet.size());
    // Both getters share one signature and must follow the same rules, so each case runs through
    // both.
    for (auto get : {&PacketGetString, &PacketGetBoundedString}) {
      uint32_t off = 0;
      // A non-null start value shows that a failed read sets the pointer to null.
      const char* s = reinterpret_cast<const char*>(1);
      EXPECT_EQ(get(p, off, s), c.ok);
      EXPECT_EQ(off, c.offsetAfter);
      if (c.ok) {
        EXPECT_STREQ(s, c.text);
      } else {
        EXPECT_EQ(s, nullptr);
      }
    }
  }
}

TEST(PacketCodec, FixedFieldsAreBounded) {
  Bytes pk{0x1B};
  pk.resize(37, 0);
  PacketBytes p(pk.data(), pk.size());
  // This fixed packet has a one-byte header, so offset 30 is byte 31. Six bytes from there end at
  // byte 36, the last of the 37.
  uint32_t off = 30;
  const uint8_t* f = nullptr;
  EXPECT_TRUE(PacketGetFixed(p, off, f, 6));  // up to the last byte
  EXPECT_EQ(off, 36u);
  EXPECT_FALSE(PacketGetFixed(p, off, f, 1));
  EXPECT_EQ(off, 36u);
}

TEST(PacketCodec, UnicodeOrderAndFixedText) {
  PacketBuffer p;
  PacketBegin(p, 0xC2);
  const char16_t ab[] = u"ab";
  PacketPutUnicode(p, ab, 2);
  PacketPutUnicodeBE(p, ab, 2);
  PacketPutFixedText(p, "abcdef", 4);  // cut, no NUL
  PacketPutFixedText(p, "x", 3);       // padded
  // Skips the three header bytes. The first four bytes are "ab" low byte first, the next four the
  // same text high byte first.
  EXPECT_EQ(Bytes(p.data() + 3, p.data() + p.size()),
            (Bytes{0x61, 0x00, 0x62, 0x00, 0x00, 0x61, 0x00, 0x62, 'a', 'b', 'c', 'd', 'x', 0, 0}));
}

TEST(PacketCodec, UnknownIdsHaveNoLength) {
  Bytes pk{0xD5, 0, 0, 0};
  EXPECT_EQ(PacketLength(PacketBytes(pk.data(), pk.size())), 0u);
  PacketBuffer p;
  // An id without a table length gives the buffer no room, so the first write already overflows.
  PacketBegin(p, 0xF0);
  PacketPut8(p, 1);
  EXPECT_TRUE(p.overflowed());
}

}  // namespace
