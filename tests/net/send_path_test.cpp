// The send path: login-stream and keystream encipherment exactly once, sends that would block,
// and packets that do not fit the output buffer.
#include <gtest/gtest.h>

#include "net/client_packets.h"
#include "net/packet_lengths.h"
#include "tests/net/net_fixture.h"
#include "tools/testshard/lib/shard_crypto.h"

namespace {

class SendPath : public NetTest {};

Bytes HelpPacket(uint8_t kind) {
  PacketBuffer p;
  BuildHelpRequest(p, kind, "a long text that fills part of the help request field");
  return Bytes(p.data(), p.data() + p.size());
}

// Sends until everything left, reading the peer meanwhile; returns what the peer got.
Bytes Drain(PairedSock& ps) {
  Bytes got;
  for (int round = 0; round < 10000; ++round) {
    bool more = ps.sock->SendPending();
    Bytes part = ps.ReadPeer();
    got.insert(got.end(), part.begin(), part.end());
    if (!more && ps.sock->OutputCount() == 0) break;
  }
  return got;
}

// Small socket buffers make packets straddle sends: each byte must be enciphered exactly once.
TEST_F(SendPath, WouldBlockKeepsTheDataAndEnciphersEachByteOnce) {
  for (bool game : {false, true}) {
    SCOPED_TRACE(game ? "game mode" : "login mode");
    PairedSock ps(game, true);
    platform::SetSocketBufferSizes(ps.sock->Handle(), 2048);
    platform::SetSocketBufferSizes(ps.peer, 2048);
    Bytes plain;
    for (int i = 0; i < 200; ++i) {
      Bytes p = HelpPacket(static_cast<uint8_t>(i));
      PacketBuffer b;
      BuildHelpRequest(b, static_cast<uint8_t>(i), "a long text that fills part of the help request field");
      ps.sock->SendPacket(b);
      plain.insert(plain.end(), p.begin(), p.end());
    }
    // The socket takes a part; the rest waits, and the connection stays open.
    EXPECT_TRUE(ps.sock->SendPending());
    EXPECT_TRUE(ps.sock->IsOpen());
    EXPECT_GT(ps.sock->OutputCount(), 0u);
    EXPECT_TRUE(ps.sock->SendPending());  // a send that would block is retried later
    EXPECT_TRUE(ps.sock->IsOpen());
    Bytes wire = ps.ReadPeer();
    Bytes rest = Drain(ps);
    wire.insert(wire.end(), rest.begin(), rest.end());
    ASSERT_EQ(wire.size(), plain.size());
    // Decipher as the server does, one continuous stream.
    Bytes back(wire.size());
    if (game) {
      testshard::Keystream ks(SeedWord(), 0, ProtocolKeys());
      for (std::size_t i = 0; i < wire.size(); ++i) back[i] = ks.Next(wire[i]);
    } else {
      testshard::LoginStreamDecipher ls(SeedWord(), ProtocolKeys());
      for (std::size_t i = 0; i < wire.size(); ++i) back[i] = ls.Next(wire[i]);
    }
    EXPECT_EQ(back, plain);
  }
}

TEST_F(SendPath, KeystreamRunsOnAcrossSendPendingCalls) {
  PairedSock ps(true, true);
  PacketBuffer a, b;
  BuildPing(a, 1);
  BuildGameLogin(b, 0x11223344u, "account", "password");
  ps.sock->SendPacket(a);
  ASSERT_FALSE(ps.sock->SendPending());
  ps.sock->SendPacket(b);
  Bytes wire = ps.ReadPeer();
  EXPECT_EQ(ps.sock->EncipheredCount(), 0u);
  ASSERT_FALSE(ps.sock->SendPending());
  Bytes more = ps.ReadPeer();
  wire.insert(wire.end(), more.begin(), more.end());
  testshard::Keystream ks(SeedWord(), 0, ProtocolKeys());
  Bytes plain(a.data(), a.data() + a.size());
  plain.insert(plain.end(), b.data(), b.data() + b.size());
  ASSERT_EQ(wire.size(), plain.size());
  for (std::size_t i = 0; i < wire.size(); ++i) ASSERT_EQ(ks.Next(wire[i]), plain[i]) << i;
}

TEST_F(SendPath, EnteringGameModeLeavesLoginStreamBytesAlone) {
  // A game login through the login stream, then game mode: the waiting bytes are not
  // enciphered a second time.
  PairedSock ps(false, true);
  PacketBuffer login, ping;
  BuildGameLogin(login, 0xABCDEF01u, "a", "b");
  BuildPing(ping, 9);
  ps.sock->SendPacket(login);
  ps.sock->SetGameMode(1);
  ps.sock->SendPacket(ping);
  Bytes wire = Drain(ps);
  ASSERT_EQ(wire.size(), login.size() + ping.size());
  testshard::LoginStreamDecipher ls(SeedWord(), ProtocolKeys());
  testshard::Keystream ks(SeedWord(), 0, ProtocolKeys());
  for (std::size_t i = 0; i < login.size(); ++i) ASSERT_EQ(ls.Next(wire[i]), login.data()[i]);
  for (std::size_t i = 0; i < ping.size(); ++i) ASSERT_EQ(ks.Next(wire[login.size() + i]), ping.data()[i]);
}

TEST_F(SendPath, PacketThatDoesNotFitIsDroppedWithALogLine) {
  PairedSock ps(false, false);
  PacketBuffer filler;
  PacketBegin(filler, 0xBF);
  Bytes body(65400 - 3, 1);
  PacketPutBytes(filler, body.data(), body.size());
  PacketBuffer big;
  BuildHelpRequest(big, 1, "x");  // 258 bytes: does not fit behind 65,400
  PacketBuffer small;
  BuildPing(small, 5);
  ps.sock->SendPacket(filler);
  ps.sock->SendPacket(big);
  ps.sock->SendPacket(small);
  EXPECT_EQ(ps.sock->OutputCount(), 65402u);
  bool logged = false;
  for (const std::string& w : warnings) logged |= w.find("packet 0x9B") != std::string::npos;
  EXPECT_TRUE(logged);
  Bytes wire = Drain(ps);
  ASSERT_EQ(wire.size(), 65402u);
  EXPECT_EQ(Bytes(wire.end() - 2, wire.end()), (Bytes{0x73, 5}));
}

TEST_F(SendPath, OverflowedBuilderPacketIsNotSent) {
  PairedSock ps(false, false);
  PacketBuffer p;
  PacketBegin(p, 0x73);
  PacketPut16(p, 1);  // one byte too many
  ps.sock->SendPacket(p);
  EXPECT_EQ(ps.sock->OutputCount(), 0u);
  EXPECT_FALSE(warnings.empty());
}

}  // namespace
