// The client against the test shard over loopback: the seed, the login stream, a relay to a game
// connection with compressed and enciphered traffic both ways, the keep-alive, and the server
// closing the connection.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "app/main_loop.h"
#include "net/client_packets.h"
#include "net/dispatch_table.h"
#include "net/login_info.h"
#include "net/network.h"
#include "net/session_records.h"
#include "net/stream_ciphers.h"
#include "net/wire_bytes.h"
#include "platform/clock.h"
#include "tests/net/net_fixture.h"
#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/shard.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001u;

// The shard's settings with the account these tests log in with.
testshard::ShardSettings TestAccount() {
  testshard::ShardSettings s;
  s.account = "tester";
  s.password = "secret";
  return s;
}

class ShardSession : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    ASSERT_TRUE(shard.Listen(0));
    platform::UseFakeClocks(true);
    platform::SetFakeClocks(1000000, 1000000);
    game_tick::ResetForTests();
  }
  void TearDown() override {
    platform::UseFakeClocks(false);
    NetTest::TearDown();
  }
  // Runs client passes and shard steps until the condition holds (2 s of real time at most).
  bool Pump(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      NetService();
      shard.Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  bool Dispatched(uint8_t id) const {
    for (const Bytes& p : dispatched)
      if (p[0] == id) return true;
    return false;
  }

  testshard::Server shard{TestAccount()};
};

TEST_F(ShardSession, LoginRelayGameModeKeepAliveAndClose) {
  // Login connection.
  SeedWord() = 0x0A0B0C0Du;
  NetService();
  CGameSock* login = NetMainConnection();
  SessionRecord* record = NewSessionRecord(login);
  ASSERT_EQ(NetConnect(kLoopback, shard.Port()), 1);
  GameTick(true);  // the keep-alive clock follows the tick count while in login mode
  PacketBuffer p;
  BuildAccountLogin(p, "tester", "secret", 0);
  SendPacket(p);
  ASSERT_TRUE(Pump([&] { return Dispatched(0xA8); }));
  ASSERT_EQ(shard.Connections().size(), 1u);
  EXPECT_EQ(shard.Connections()[0]->Seed(), 0x0A0B0C0Du);
  EXPECT_FALSE(shard.Connections()[0]->GameMode());
  ASSERT_EQ(shard.CountReceived(0x80), 1u);
  const Bytes& account = shard.ReceivedPackets()[0].packet;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(account.data() + 1)), "tester");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(account.data() + 31)), "secret");

  // Relay: 0xA0 is answered by 0x8C, whose handler (the program's) keeps the key as the seed word
  // and asks for the connect; the next pass connects to the game server (the program's own
  // connect) and logs in with the account.
  CopyLoginText(TheLoginInfo().account, "tester");
  CopyLoginText(TheLoginInfo().password, "secret");
  const uint32_t loginKey = SeedWord();
  BuildSelectServer(p, 0);
  SendPacket(p);
  ASSERT_TRUE(Pump([&] { return Dispatched(0xA9); }));
  EXPECT_NE(SeedWord(), loginKey) << "the relay's key is the seed word now";
  CGameSock* game = NetMainConnection();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(record->connection, game);
  // A relay to this machine's own address keeps the login connection; any other makes a new one.
  uint32_t relayAddress = 0;
  for (const Bytes& d : dispatched)
    if (d.size() >= 11 && d[0] == 0x8C) relayAddress = ReadBE32(d.data() + 1);
  const bool kept = relayAddress == GetLocalAddress();
  ASSERT_EQ(shard.Connections().size(), kept ? 1u : 2u);
  testshard::Connection& gameSide = *shard.Connections().back();
  EXPECT_TRUE(gameSide.GameMode());
  EXPECT_EQ(gameSide.KeyVariant(), kept ? 0 : 1);
  ASSERT_EQ(shard.CountReceived(0x91), 1u);
  const Bytes& gameLogin = shard.ReceivedPackets().back().packet;
  EXPECT_EQ(ReadBE32(gameLogin.data() + 1), SeedWord());
  // The character list came compressed and pad-XORed and framed back whole.
  EXPECT_EQ(dispatched.back(), shard.Road().Roster(shard).List(testshard::kCharacterListFlags));
  EXPECT_EQ(dispatched.back().size(), 4u + 5 * 60 + 1 + 9 * 63 + 4) << "five slots, nine cities, the flags";

  // Keep-alive: 61 s of the tick count after the clock last followed it.
  LoginConfirmedFlag() = true;
  platform::AdvanceFakeClocks(60000);
  GameTick(true);
  NetService();
  EXPECT_EQ(shard.CountReceived(0x73), 0u);
  platform::AdvanceFakeClocks(1000);
  GameTick(true);
  ASSERT_TRUE(Pump([&] { return shard.CountReceived(0x73) == 1 && Dispatched(0x73); }));
  EXPECT_EQ(shard.ReceivedPackets().back().packet, (Bytes{0x73, 0x00}));

  // A scripted burst: many packets in one flush, end mark after the last one only.
  shard.SetHandler([](testshard::Server&, testshard::Connection& c, const testshard::Packet& pk) {
    if (pk[0] != 0x73) return;
    for (int i = 0; i < 50; ++i) c.Queue(testshard::MakeLoginConfirm(0x100 + i));
    c.Flush(false);
  });
  dispatched.clear();
  BuildPing(p, 1);
  SendPacket(p);
  ASSERT_TRUE(Pump([&] { return dispatched.size() == 50; }));
  EXPECT_EQ(dispatched[49], testshard::MakeLoginConfirm(0x100 + 49));

  // The server closes: the session ends and the next pass makes a fresh main connection.
  gameSide.Close();
  ASSERT_TRUE(Pump([&] { return SessionList().empty(); }));
  NetService();
  EXPECT_NE(NetMainConnection(), nullptr);
  EXPECT_FALSE(NetIsConnected());
}

TEST_F(ShardSession, GameServerAtTheLoginAddressReusesTheConnection) {
  // 0x91 goes through the login stream; afterwards the keystream of the login connect takes over.
  SeedWord() = 0x7F000001u;
  NetService();
  NewSessionRecord(NetMainConnection());
  ASSERT_EQ(NetConnect(kLoopback, shard.Port()), 1);
  PacketBuffer p;
  BuildGameLogin(p, shard.IssueRelayKey(), "tester", "secret");
  SendPacket(p);
  NetSetGameMode(1);
  BuildPing(p, 7);
  SendPacket(p);
  ASSERT_TRUE(Pump([&] { return Dispatched(0xA9) && Dispatched(0x73); }));
  testshard::Connection& side = *shard.Connections()[0];
  EXPECT_TRUE(side.GameMode());
  EXPECT_EQ(side.KeyVariant(), 0);
  EXPECT_EQ(shard.ReceivedPackets().back().packet, (Bytes{0x73, 7}));
}

TEST_F(ShardSession, ConnectToAClosedPortFails) {
  auto other = std::make_unique<testshard::Server>();
  ASSERT_TRUE(other->Listen(0));
  uint16_t port = other->Port();
  other.reset();
  NetService();
  EXPECT_EQ(NetConnect(kLoopback, port), 0);
  EXPECT_FALSE(NetIsConnected());
}

}  // namespace

namespace {

TEST_F(ShardSession, EditServerGetsNoSeedAndNoCiphers) {
  uint16_t port = 0;
  platform::SocketHandle listener = platform::TcpListenLoopback(0, &port);
  ASSERT_NE(listener, platform::kNoSocket);
  SetEditServerForTests(true);
  NetService();
  NewSessionRecord(NetMainConnection());
  ASSERT_EQ(NetConnect(kLoopback, port), 1);
  EXPECT_EQ(NetMainConnection()->CiphersOn(), 0);
  PacketBuffer p;
  BuildPing(p, 3);
  SendPacket(p);
  NetService();
  platform::SocketHandle server = platform::kNoSocket;
  for (int i = 0; i < 200 && server == platform::kNoSocket; ++i) {
    server = platform::TcpAccept(listener);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_NE(server, platform::kNoSocket);
  ASSERT_TRUE(platform::WaitReadable(server, 2000));
  uint8_t buf[16];
  platform::IoResult r = platform::SocketReceive(server, buf, sizeof buf);
  EXPECT_EQ(Bytes(buf, buf + r.bytes), (Bytes{0x73, 3}));
  // Nor is the server's stream touched: a plain packet arrives as it is.
  uint8_t ok[] = {0x55};
  platform::SocketSendAll(server, ok, 1, 1000);
  ASSERT_TRUE(Pump([&] { return Dispatched(0x55); }));
  platform::CloseSocket(server);
  platform::CloseSocket(listener);
  SetEditServerForTests(false);
}

}  // namespace
