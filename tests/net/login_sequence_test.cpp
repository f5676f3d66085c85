// The login sequence: the order in which login servers are tried, a host name that does not
// resolve, the connection a failed attempt made, one message box at a time, the login count, the
// game login on a kept connection, and the shard connections with their popup menu.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/app.h"
#include "core/config.h"
#include "core/random.h"
#include "core/tick_source.h"
#include "gump/gump_manager.h"
#include "gump/popup_menu.h"
#include "gump/waiting_gump.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/ping_list.h"
#include "net/shard_connections.h"
#include "net/stream_ciphers.h"
#include "net/wire_bytes.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "screens/login_screens.h"
#include "tests/handlers/handler_fixture.h"

namespace {

class LoginSequence : public HandlerTest {
 protected:
  // A loopback port nothing listens on.
  static uint16_t ClosedPort() {
    uint16_t port = 0;
    platform::SocketHandle s = platform::TcpListenLoopback(0, &port);
    platform::CloseSocket(s);
    return port;
  }
  // The ports of the "cannot reach" warnings, in order.
  std::vector<uint16_t> TriedPorts() const {
    std::vector<uint16_t> ports;
    for (const std::string& l : lines_) {
      unsigned a, b, c, d, port;
      if (std::sscanf(l.c_str(), "CClientSock::Connect: cannot reach %u.%u.%u.%u:%u", &a, &b, &c, &d, &port) == 5)
        ports.push_back(static_cast<uint16_t>(port));
    }
    return ports;
  }
};

TEST_F(LoginSequence, EveryLoginServerIsTriedFromARandomStartAndTheFirstOneAgainLast) {
  const uint16_t ports[3] = {ClosedPort(), ClosedPort(), ClosedPort()};
  Config().loginServers.clear();
  for (uint16_t p : ports) Config().loginServers.push_back(ServerAddress{"", 0x7F000001u, p, true});
  // The start the generator will pick: seeded with the tick count, then one draw. The clock stands
  // still meanwhile, so that the sequence seeds with the same count on a slow machine too.
  platform::UseFakeClocks(true);
  platform::SetFakeClocks(123457, 123457);
  SeedRandom(TickSource());
  const int start = NextRandom() % 3;
  const int connected = ConnectLoginServer();
  platform::UseFakeClocks(false);
  EXPECT_EQ(connected, 0);
  const std::vector<uint16_t> expected = {ports[start], ports[(start + 1) % 3], ports[(start + 2) % 3], ports[start]};
  EXPECT_EQ(TriedPorts(), expected);
  EXPECT_TRUE(SessionList().size() == 1 && SessionList()[0] == record);  // no record for a failure
  EXPECT_EQ(NetMainConnection(), connection);
}

TEST_F(LoginSequence, AHostNameThatDoesNotResolveIsReportedAndNeverConnectedTo) {
  Config().loginServers = {ServerAddress{"no-such-host.invalid", 0, 2593, true}};
  EXPECT_EQ(ConnectLoginServer(), 0);
  EXPECT_TRUE(TriedPorts().empty());  // not even 0.0.0.0
  EXPECT_TRUE(Logged("cannot resolve the server 'no-such-host.invalid'"));
  Config().loginServers.clear();
  EXPECT_EQ(ConnectLoginServer(), 0);
  EXPECT_TRUE(Logged("no login server is configured"));
}

TEST_F(LoginSequence, EachStepShowsExactlyOneMessageBox) {
  auto boxes = [] {
    int n = 0;
    for (CGump* g = CGumpManager::Head(); g; g = g->next) n += g->IsWaitingGump();
    return n;
  };
  Config().clientLogin = 4;
  VerifyAccount("tester", "secret", 0);
  EXPECT_EQ(boxes(), 1);
  EXPECT_STREQ(static_cast<CWaitingGump*>(CGumpManager::LoginBox())->Text(), "Verifying Account... ");
  PlayCharacter("Anna", "", 2);
  EXPECT_EQ(boxes(), 1);
  EXPECT_STREQ(static_cast<CWaitingGump*>(CGumpManager::LoginBox())->Text(), "Entering Eldmere...");
  EXPECT_EQ(Config().clientLogin, 5);
  std::snprintf(TheLoginInfo().creationName, sizeof TheLoginInfo().creationName, "%s", "Newbie");
  CreateCharacter();
  EXPECT_EQ(boxes(), 1);
  EXPECT_STREQ(static_cast<CWaitingGump*>(CGumpManager::LoginBox())->Text(), "Creating character... ");
  EXPECT_EQ(Config().clientLogin, 6);
  // 0x80, then 0x5D and 0x00 with the login count in their records.
  ASSERT_EQ(SentIds(), (std::vector<uint8_t>{0x80, 0x5D, 0x00}));
  EXPECT_EQ(ReadBE32(Sent()[1].data() + 35 + 10), 5u);
}

TEST_F(LoginSequence, AGameLoginOnTheKeptConnectionIsEncipheredOnceAndGameModeFollowsIt) {
  PairedSock login(false, true);
  record->connection = login.sock;
  NetSetMainConnection(login.sock);
  SeedWord() = 0x01020304u;
  std::snprintf(TheLoginInfo().account, sizeof TheLoginInfo().account, "%s", "tester");
  const std::size_t before = login.sock->OutputCount();
  ConnectGameServer(GetLocalAddress(), 2593);
  EXPECT_EQ(login.sock->OutputCount(), before + 65);  // one 0x91
  EXPECT_EQ(login.sock->GameMode(), 1);
  EXPECT_EQ(login.sock->EncipheredCount(), login.sock->OutputCount());  // never enciphered again
  EXPECT_EQ(LoginState().gameServer, 1);
  EXPECT_EQ(titles.back(), "Connecting...");
  NetSetMainConnection(connection);
  record->connection = connection;
}

TEST_F(LoginSequence, AShardAlreadyConnectedIsOnlyReportedAndTheMenuGreysWhatCannotBeChosen) {
  CPlayerMobile* p = EnterPlayer();
  record->shardName = "Alpha";
  record->hasShardName = true;
  PairedSock alpha(true, false), beta(true, false);
  record->connection = alpha.sock;
  alpha.sock->loggedIn = 1;
  NetSetMainConnection(alpha.sock);
  ConnectShard("ALPHA", -1);
  EXPECT_EQ(messages.back(), "You are already connected to that shard!");
  EXPECT_EQ(SessionList().size(), 1u);

  SessionRecord* second = NewSessionRecord(beta.sock);
  second->shardName = "Beta";
  second->hasShardName = true;
  second->x = 1200;
  second->y = 1300;
  second->z = 4;
  second->playerSerial = 0x4444;
  int answer = -1;
  ChooseShardMenu(1, [&](int id) { answer = id; });
  auto* menu = static_cast<CPopupMenuGump*>(CGumpManager::Modal());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Items().size(), 2u);
  EXPECT_TRUE(menu->Items()[0].greyed);   // the shown shard
  EXPECT_EQ(menu->Items()[1].text, "Beta (connecting)");
  EXPECT_TRUE(menu->Items()[1].greyed);   // not logged in yet
  EXPECT_EQ(record->x, p->locX);          // the shown shard's state was saved
  menu->HandleLButtonUp(menu->width + 10, 5);  // outside the items: dismissed
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(CGumpManager::Modal(), nullptr);

  // A switch restores the other shard's player and asks it to place the player again.
  beta.sock->loggedIn = 1;
  SwitchToShard(SessionConnectionId(second));
  EXPECT_EQ(NetMainConnection(), beta.sock);
  EXPECT_EQ(p->serial, 0x4444u);
  EXPECT_EQ(calls.back(), "speech =tp (1200 1300 4)");
  EXPECT_EQ(titles.back(), std::string(TheLoginInfo().account) + " (Beta)");
  EXPECT_EQ(messages.back(), "Switching server!");

  NetSetMainConnection(connection);
  record->connection = connection;
  RemoveSessionRecord(second);
  FreeSessionRecord(second);
}

TEST(PingListTest, HoldsAtMost32HostsAndAnswersNoneOutsideItsCount) {
  EXPECT_EQ(GetPingList(), nullptr);
  PingList* list = CreatePingList();
  for (int i = 0; i < PingList::kCapacity; ++i) EXPECT_EQ(list->AddHost(0x7F000001u + i), i + 1);
  EXPECT_EQ(list->AddHost(0x7F0000FFu), -1);
  PingHost host;
  ASSERT_TRUE(list->GetHost(31, host));
  EXPECT_EQ(host.address, 0x7F000020u);
  EXPECT_EQ(host.timeoutMs, 1000u);
  EXPECT_EQ(host.portNetworkOrder[0] << 8 | host.portNetworkOrder[1], 12000);
  EXPECT_FALSE(list->GetHost(32, host));
  EXPECT_FALSE(list->GetHost(-1, host));
  ShutdownPingList();
  EXPECT_EQ(GetPingList(), nullptr);
}

}  // namespace
