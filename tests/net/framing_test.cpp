// Framing of the server stream: the shard's encoder output fed in every split, grouping with 0x33,
// short input and packets that cannot be framed.
#include <gtest/gtest.h>

#include "net/dispatch_table.h"
#include "net/packet_lengths.h"
#include "tests/net/net_fixture.h"
#include "tools/testshard/lib/shard_codec.h"

namespace {

// Only for ids of fixed length, since the size comes from the length table and no length bytes are
// written.
Bytes Fixed(uint8_t id, uint8_t fill = 0x5A) {
  Bytes p(PacketTableLength(id), fill);
  p[0] = id;
  return p;
}

// total is the size of the whole packet and must be at least 3, as the id and length are written
// without a check. The body steps by 13 from byte to byte, so lost, repeated or shifted bytes
// change the result.
Bytes Var(uint8_t id, std::size_t total, uint8_t seed = 1) {
  Bytes p(total);
  p[0] = id;
  p[1] = static_cast<uint8_t>(total >> 8);
  p[2] = static_cast<uint8_t>(total);
  for (std::size_t i = 3; i < total; ++i) p[i] = static_cast<uint8_t>(seed + i * 13);
  return p;
}

Bytes Concat(const std::vector<Bytes>& packets) {
  Bytes all;
  for (const Bytes& p : packets) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Feeds bytes to a connection in pieces; returns false when it stopped accepting.
void Feed(CGameSock& s, const Bytes& bytes, std::size_t from, std::size_t to) {
  std::size_t at = from;
  // A connection may take fewer bytes than offered, so the rest is offered again. The loop also
  // ends when a packet closes the connection; while it is open, taking nothing is a failure, which
  // keeps the loop from running forever.
  while (at < to && s.IsOpen()) {
    std::size_t took = s.AcceptReceivedBytes(bytes.data() + at, to - at);
    ASSERT_GT(took, 0u) << "input refused at " << at;
    at += took;
  }
}

// Fixed and variable sizes alternate, from a single byte up to 300, so that cuts fall inside ids,
// length bytes and bodies. 300 is 01 2C, which needs both length bytes.
std::vector<Bytes> SamplePackets() {
  return {Fixed(0x55), Fixed(0x73, 0), Fixed(0x1B, 0x01), Var(0xBF, 300), Fixed(0x22, 0x7F), Var(0x1C, 9, 200),
          Fixed(0xD1, 0xFF)};
}

class Framing : public NetTest {};

TEST_F(Framing, ShardOutputFramesBackInEverySplit) {
  const std::vector<Bytes> packets = SamplePackets();
  for (bool game : {false, true}) {
    SCOPED_TRACE(game ? "game mode" : "login mode");
    const Bytes stream = game ? testshard::CompressPackets(packets) : Concat(packets);
    // Both ends are included: at 0 and at the full size one of the two feeds is empty and the
    // stream arrives in one piece.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
      dispatched.clear();
      // Each cut needs a new connection, because decoder state and leftover bytes carry on from
      // read to read.
      PairedSock ps(game, false);
      Feed(*ps.sock, stream, 0, cut);
      Feed(*ps.sock, stream, cut, stream.size());
      ASSERT_EQ(dispatched, packets) << "cut at " << cut;
    }
    dispatched.clear();
    PairedSock ps(game, false);
    for (std::size_t i = 0; i < stream.size(); ++i) Feed(*ps.sock, stream, i, i + 1);
    EXPECT_EQ(dispatched, packets) << "one byte per read";
    // Equal packets alone would not show leftovers; both counts at 0 prove that nothing remains
    // waiting.
    EXPECT_EQ(ps.sock->DecodedCount(), 0u);
    EXPECT_EQ(ps.sock->RawCount(), 0u);
  }
}

TEST_F(Framing, EndMarkMidByteAndOnAByteBoundary) {
  // Variable packets of growing size: their codes end at every bit offset of a byte.
  bool sawBoundary = false, sawMidByte = false;
  for (std::size_t total = 3; total < 24; ++total) {
    Bytes p = Var(0xBF, total, 0);
    // Code 256 is the end mark that closes each compressed packet, so its bits count along with
    // those of the bytes.
    unsigned bits = testshard::CodeBits(256);
    for (uint8_t b : p) bits += testshard::CodeBits(b);
    (bits % 8 == 0 ? sawBoundary : sawMidByte) = true;
    std::vector<Bytes> packets = {p, Fixed(0x55), p};
    Bytes stream = testshard::CompressPackets(packets);
    // Split right after the first packet's last byte.
    std::size_t first = (bits + 7) / 8;
    dispatched.clear();
    PairedSock ps(true, false);
    Feed(*ps.sock, stream, 0, first);
    // The packet must come out with its own last byte. A decoder that waited for the next byte to
    // see the end mark would hold it back here.
    ASSERT_EQ(dispatched.size(), 1u) << "total " << total;
    Feed(*ps.sock, stream, first, stream.size());
    ASSERT_EQ(dispatched, packets) << "total " << total;
  }
  // Guards the test itself: if the codes changed so that one kind of ending no longer occurred,
  // the loop would pass without having tried it.
  EXPECT_TRUE(sawBoundary);
  EXPECT_TRUE(sawMidByte);
}

TEST_F(Framing, LongVariablePacketWaitsForItsRest) {
  Bytes p = Var(0xBF, 300);
  PairedSock ps(false, false);
  Feed(*ps.sock, p, 0, 200);
  EXPECT_TRUE(dispatched.empty());
  // The 200 bytes stay buffered, since the header already announces 300.
  EXPECT_EQ(ps.sock->RawCount(), 200u);
  Feed(*ps.sock, p, 200, p.size());
  ASSERT_EQ(dispatched.size(), 1u);
  EXPECT_EQ(dispatched[0], p);
}

TEST_F(Framing, ShortInputIsFramedAsSoonAsItCanBe) {
  // framed is the number of packets expected out. Too little input is no error, so the connection
  // stays open in every row; a length of 3 is the smallest valid one, a header with no body.
  struct Case {
    const char* name;
    Bytes input;
    std::size_t framed;
  } cases[] = {
      {"one-byte packet alone", {0x55}, 1},
      {"two one-byte packets", {0x55, 0x55}, 2},
      {"two-byte packet, one byte", {0x73}, 0},
      {"variable id alone", {0xBF}, 0},
      {"variable id and half its length", {0xBF, 0x00}, 0},
      {"whole variable header", {0xBF, 0x00, 0x03}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dispatched.clear();
    PairedSock ps(false, false);
    Feed(*ps.sock, c.input, 0, c.input.size());
    EXPECT_EQ(dispatched.size(), c.framed);
    EXPECT_TRUE(ps.sock->IsOpen());
  }
}

TEST_F(Framing, UnframeablePacketsEndTheConnection) {
  struct Case {
    const char* name;
    Bytes input;
  } cases[] = {
      {"id 0xD5", {0x55, 0xD5, 0x00, 0x10}},
      {"id 0xFF", {0xFF}},
      {"variable length 0", {0xBF, 0x00, 0x00, 0x55}},
      {"variable length 2", {0xBF, 0x00, 0x02, 0x55}},
  };
  for (bool game : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (game ? " (game mode)" : " (login mode)"));
      dispatched.clear();
      warnings.clear();
      PairedSock ps(game, false);
      Bytes stream = game ? testshard::CompressPackets({c.input}) : c.input;
      // Handed over in one call, so the bad packet and the bytes behind it are present together.
      // The 0x55 after a bad length must not be framed, and only the one in front of 0xD5 is
      // dispatched.
      ps.sock->AcceptReceivedBytes(stream.data(), stream.size());
      EXPECT_FALSE(ps.sock->IsOpen());
      EXPECT_EQ(ps.sock->RawCount(), 0u);
      EXPECT_EQ(dispatched.size(), c.input[0] == 0x55 ? 1u : 0u);
      bool logged = false;
      for (const std::string& w : warnings) logged |= w.find("closing the connection") != std::string::npos;
      EXPECT_TRUE(logged);
    }
  }
}

TEST_F(Framing, GroupingHoldsAndReleasesInArrivalOrder) {
  // The mark that opens a group is dispatched at once. A repeated mark changes nothing, and
  // neither it nor the closing one reaches the handlers. The closing mark releases a, b and c in
  // order before d, which arrived behind it in the same read.
  const Bytes start{0x33, 0x01}, again{0x33, 0x07}, end{0x33, 0x00};
  const Bytes a = Fixed(0x1B, 1), b = Var(0xBF, 40), c = Fixed(0x22, 3), d = Fixed(0x55);
  for (bool game : {false, true}) {
    SCOPED_TRACE(game ? "game mode" : "login mode");
    dispatched.clear();
    PairedSock ps(game, false);
    auto send = [&](const std::vector<Bytes>& packets) {
      Bytes s = game ? testshard::CompressPackets(packets) : Concat(packets);
      Feed(*ps.sock, s, 0, s.size());
    };
    send({start, a});
    send({b, again});
    send({c});
    EXPECT_EQ(dispatched, (std::vector<Bytes>{start}));
    // Still 1 after the mark with 7, so grouping is an on/off state and neither a depth nor the
    // value sent. One closing mark is enough.
    EXPECT_EQ(ps.sock->grouping, 1);
    send({end, d});
    EXPECT_EQ(dispatched, (std::vector<Bytes>{start, a, b, c, d}));
    EXPECT_EQ(ps.sock->grouping, 0);
    EXPECT_EQ(ps.sock->HeldCount(), 0u);
  }
}

TEST_F(Framing, GroupEndsWhenTheNextPacketWouldOverflowTheBuffer) {
  const Bytes start{0x33, 0x01};
  // The 60000 bytes held and the 10000 arriving don't fit together. The group then ends without
  // its closing mark: the held packet goes out first, so order is kept and nothing is lost.
  const Bytes big = Var(0xBF, 60000, 3), next = Var(0xBF, 10000, 9), after = Fixed(0x55);
  Bytes stream = Concat({start, big, next, after});
  PairedSock ps(false, false);
  Feed(*ps.sock, stream, 0, stream.size());
  EXPECT_EQ(dispatched, (std::vector<Bytes>{start, big, next, after}));
  EXPECT_EQ(ps.sock->grouping, 0);
}

TEST_F(Framing, GroupingMarkWithZeroWhileOffDoesNothing) {
  PairedSock ps(false, false);
  Bytes stream{0x33, 0x00, 0x55};
  Feed(*ps.sock, stream, 0, stream.size());
  EXPECT_EQ(ps.sock->grouping, 0);
  // Outside a group the mark is dispatched like any other packet, so it counts along with the
  // 0x55.
  EXPECT_EQ(dispatched.size(), 2u);
}

// Handlers are plain functions that receive only the packet, so the connection to close has to be
// passed through a global.
PairedSock* g_closing = nullptr;
void CloseFromHandler(PacketBytes) { g_closing->sock->Close(); }

TEST_F(Framing, HandlerThatClosesTheConnectionStopsFramingAtOnce) {
  PairedSock ps(false, false);
  g_closing = &ps;
  SetPacketHandler(0x1B, &CloseFromHandler);
  Bytes stream = Concat({Fixed(0x55), Fixed(0x1B), Fixed(0x55), Fixed(0x55)});
  // All four packets arrive in one read, so the framing loop still has two waiting when the
  // handler closes the connection. It must look at the state after each dispatch and drop them.
  ps.sock->AcceptReceivedBytes(stream.data(), stream.size());
  EXPECT_FALSE(ps.sock->IsOpen());
  EXPECT_EQ(dispatched.size(), 2u);
  EXPECT_EQ(ps.sock->RawCount(), 0u);
  // Cleared before ps goes out of scope, so the global never points at a destroyed connection.
  g_closing = nullptr;
}

TEST_F(Framing, ReceivePadIndexRunsOnAcrossReads) {
  // In game mode with the ciphers on, byte n since the connect is XORed with pad[n mod 16].
  PairedSock ps(true, true);
  const uint8_t* pad = ps.sock->Keystream().pad();
  std::vector<Bytes> packets = {Var(0xBF, 40), Fixed(0x1B, 2)};
  // The sender compresses first and applies the pad to the result, so the receiver has to undo the
  // pad before decoding.
  Bytes stream = testshard::CompressPackets(packets);
  ASSERT_GT(stream.size(), 17u);
  Bytes wire = stream;
  for (std::size_t i = 0; i < wire.size(); ++i) wire[i] ^= pad[i % 16];
  Feed(*ps.sock, wire, 0, 16);
  EXPECT_EQ(ps.sock->ReceivedCount(), 16u);
  Feed(*ps.sock, wire, 16, 17);  // the 17th byte: pad[0] again
  // This read starts at byte 17, which needs pad[1]. An index that restarted with each read would
  // use pad[0]; the read before can't show this, as 16 mod 16 is 0 anyway.
  Feed(*ps.sock, wire, 17, wire.size());
  EXPECT_EQ(ps.sock->ReceivedCount(), wire.size());
  EXPECT_EQ(dispatched, packets);
}

}  // namespace
