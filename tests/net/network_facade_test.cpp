// The network pass, the deletion list, the dispatcher's filter, keep-alive timing and the end of a
// connection.
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "net/client_packets.h"
#include "net/connection_loss.h"
#include "net/dispatch_table.h"
#include "net/network.h"
#include "net/packet_lengths.h"
#include "net/session_records.h"
#include "platform/clock.h"
#include "tests/net/net_fixture.h"

namespace {

// Counts destructions through the virtual destructor, so deletions made by the network pass
// through a base pointer are seen too. The fixture sets it back to zero before each test.
int g_destroyed = 0;
struct CountedSock : CGameSock {
  ~CountedSock() override { ++g_destroyed; }
};

class NetworkFacade : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    g_destroyed = 0;
  }
  void TearDown() override {
    platform::UseFakeClocks(false);
    NetTest::TearDown();
  }
  // A paired connection with a session record; the record owns nothing, the test owns the pair.
  SessionRecord* Session(PairedSock& ps) { return NewSessionRecord(ps.sock); }
  void WritePeer(PairedSock& ps, const Bytes& b) { platform::SocketSendAll(ps.peer, b.data(), b.size(), 1000); }
};

TEST_F(NetworkFacade, QueuedTwiceIsDestroyedOnce) {
  auto* s = new CountedSock;
  NetQueueSocketDelete(s);
  NetQueueSocketDelete(s);
  NetService();
  EXPECT_EQ(g_destroyed, 1);
  // A second pass shows that the entry has left the deletion list.
  NetService();
  EXPECT_EQ(g_destroyed, 1);
}

TEST_F(NetworkFacade, QueuedMainConnectionIsReplacedBeforeThePoll) {
  // The first pass creates a main connection. The test deletes that one by hand before it puts its
  // own counted socket in its place.
  NetService();
  auto* first = new CountedSock;
  delete NetMainConnection();
  NetSetMainConnection(first);
  NetQueueSocketDelete(first);
  // One pass both destroys the queued socket and supplies a new main connection, which exists but
  // is not connected.
  NetService();
  EXPECT_EQ(g_destroyed, 1);
  ASSERT_NE(NetMainConnection(), nullptr);
  EXPECT_NE(static_cast<CGameSock*>(first), NetMainConnection());
  EXPECT_FALSE(NetIsConnected());
}

// No pass has run yet, so there is no main connection. Sending has to return quietly and
// connecting has to report 0.
TEST_F(NetworkFacade, SendPacketWithoutAMainConnectionDoesNothing) {
  PacketBuffer p;
  BuildPing(p, 0);
  SendPacket(p);
  EXPECT_EQ(NetConnect(0x7F000001u, 1), 0);
}

TEST_F(NetworkFacade, SessionEndingDuringItsPollStopsTheWalk) {
  // Allocated on the heap because the network destroys its socket during the test; the wrapper is
  // then released by hand at a chosen point.
  auto* lost = new PairedSock(false, false);
  PairedSock other(false, false);
  Session(*lost);
  Session(other);
  NetService();
  delete NetMainConnection();
  NetSetMainConnection(other.sock);  // the lost one is a background session
  platform::CloseSocket(lost->peer);
  // Marks the handle as closed, so that the destructor does not close the same number again.
  lost->peer = platform::kNoSocket;
  WritePeer(other, {0x55});
  NetService();  // the first session ends: the second waits for the next pass
  EXPECT_EQ(SessionList().size(), 1u);
  EXPECT_TRUE(dispatched.empty());
  NetService();
  EXPECT_EQ(dispatched, (std::vector<Bytes>{{0x55}}));
  // The lost connection was queued and destroyed by the pass; only the wrapper remains.
  lost->sock = nullptr;
  delete lost;
  // `other` still owns its socket and deletes it at the end of the scope, so the network's pointer
  // and the session records are cleared first.
  NetSetMainConnection(nullptr);
  session_records::ResetForTests();
}

TEST_F(NetworkFacade, PollOfAnUnopenedConnectionEndsItsSessionUnlessQuiet) {
  NetService();
  for (bool quiet : {true, false}) {
    auto* s = new CGameSock;
    SessionRecord* r = NewSessionRecord(s);
    NetworkQuietFlag() = quiet;
    NetService();
    EXPECT_EQ(SessionList().size(), quiet ? 1u : 0u);
    // In the quiet round the session survives its failed poll, so the test has to remove the
    // record and delete the socket itself. In the other round the network ends the session.
    if (quiet) {
      RemoveSessionRecord(r);
      FreeSessionRecord(r);
      delete s;
    }
  }
}

TEST_F(NetworkFacade, BackgroundShardInGameModeIsFiltered) {
  // The filter depends on two things together: not being the main connection and being in game
  // mode. The third socket is in the background but still in its login phase, so all its packets
  // pass.
  PairedSock main(true, false), background(true, false), backgroundLogin(false, false);
  Session(main);
  Session(background);
  Session(backgroundLogin);
  NetSetMainConnection(main.sock);
  struct Case {
    uint8_t id;
    bool passes;
  } cases[] = {{0x1C, false}, {0xAE, false}, {0x1B, true}, {0xA9, true}, {0x8C, true},
               {0x73, true},  {0x33, true},  {0xBF, true}, {0x0E, true}, {0x11, false}};
  for (const Case& c : cases) {
    // Builds the shortest valid packet for each id: the full table length for a fixed one, or a
    // bare three-byte header with its length field set to 3.
    uint16_t len = PacketIsVariable(c.id) ? 3 : PacketTableLength(c.id);
    Bytes p(len, 0);
    p[0] = c.id;
    if (PacketIsVariable(c.id)) p[2] = 3;
    for (PairedSock* ps : {&main, &background, &backgroundLogin}) {
      dispatched.clear();
      ps->sock->HandlePacket(PacketBytes(p.data(), p.size()));
      bool expected = ps == &background ? c.passes : true;
      EXPECT_EQ(dispatched.size(), expected ? 1u : 0u) << std::hex << int(c.id);
    }
  }
  session_records::ResetForTests();
  NetSetMainConnection(nullptr);
}

TEST_F(NetworkFacade, HandlerSeesItsSessionRecordAsCurrent) {
  PairedSock a(false, false), b(false, false);
  SessionRecord* ra = Session(a);
  SessionRecord* rb = Session(b);
  // Static, so that the handler can write to it without a capture.
  static SessionRecord* seen = nullptr;
  SetPacketHandler(0x55, [](PacketBytes) { seen = CurrentSession(); });
  Bytes p{0x55};
  // The second connection goes first, so a record picked by list order or left over from an
  // earlier packet would be noticed.
  b.sock->AcceptReceivedBytes(p.data(), 1);
  EXPECT_EQ(seen, rb);
  a.sock->AcceptReceivedBytes(p.data(), 1);
  EXPECT_EQ(seen, ra);
  session_records::ResetForTests();
}

TEST_F(NetworkFacade, KeepAliveWaits61SecondsFromTheLastRestart) {
  platform::UseFakeClocks(true);
  platform::SetFakeClocks(500000, 500000);
  game_tick::ResetForTests();
  NetService();
  CGameSock* main = NetMainConnection();
  auto tick = [](uint32_t ms) {
    platform::AdvanceFakeClocks(ms);
    GameTick(true);
  };
  // Neither logged in nor in game mode: never a ping, the clock follows the tick count.
  tick(100);
  tick(120000);
  EXPECT_EQ(main->OutputCount(), 0u);
  // The clock last restarted at the previous tick. From here 60000 ms and 900 ms make 60.9 s
  // without a ping, and the next 100 ms reach 61 s.
  LoginConfirmedFlag() = true;
  tick(60000);
  EXPECT_EQ(main->OutputCount(), 0u);
  tick(900);
  EXPECT_EQ(main->OutputCount(), 0u);
  tick(100);  // 61 s since the last restart
  ASSERT_EQ(main->OutputCount(), 2u);
  EXPECT_EQ(Bytes(main->OutputBytes(), main->OutputBytes() + 2), (Bytes{0x73, 0x00}));
  // The ping restarted the clock, so another 60 s add nothing and the second ping comes at 61 s.
  // Its two bytes join the first two in the output, which makes four.
  tick(60000);
  EXPECT_EQ(main->OutputCount(), 2u);
  tick(1000);
  EXPECT_EQ(main->OutputCount(), 4u);
}

TEST_F(NetworkFacade, LostMainConnectionSwitchesToAnotherShard) {
  PairedSock main(true, false), other(true, false);
  Session(main);
  SessionRecord* otherRecord = Session(other);
  NetSetMainConnection(main.sock);
  ConnectionLossNoticeFlag() = true;
  int boxes = 0, resets = 0;
  SessionRecord* switchedTo = nullptr;
  LossHooks().showLostMessageBox = [&](const char*) { ++boxes; };
  LossHooks().resetWorldForShardSwitch = [&] { ++resets; };
  LossHooks().switchServer = [&](SessionRecord* r) {
    // Checked inside the hook because the order of the two calls can no longer be told once both
    // have run.
    EXPECT_EQ(resets, 1) << "the world is emptied before the other shard's is shown";
    switchedTo = r;
  };
  // The front record belongs to `main`, which was registered first. With a current session set,
  // the loss takes the path that looks for another shard instead of the login path.
  CurrentSession() = SessionList().front();
  main.sock->OnSocketError("test");
  EXPECT_EQ(switchedTo, otherRecord);
  EXPECT_EQ(boxes, 0);
  EXPECT_EQ(SessionList().size(), 1u);
  EXPECT_EQ(CurrentSession(), nullptr);
  // The lost connection is on the deletion list: the pass destroys it.
  main.sock = nullptr;
  // The switchServer hook above just notes the record, so the test makes the other connection the
  // main one itself.
  NetSetMainConnection(other.sock);
  NetService();
  session_records::ResetForTests();
  NetSetMainConnection(nullptr);
}

TEST_F(NetworkFacade, LossesCloseTheMainConnectionFirstThenEvery13th) {
  NetService();
  ConnectionLossNoticeFlag() = true;
  std::vector<std::string> boxes;
  bool boxUp = false;
  int dragsCancelled = 0, frames = 0;
  // Stands in for the real message box: it records the text and marks the box as up, which the
  // next hook reports back at the second loss.
  LossHooks().showLostMessageBox = [&](const char* t) {
    boxes.push_back(t);
    boxUp = true;
  };
  LossHooks().loginMessageBoxUp = [&] { return boxUp; };
  LossHooks().cancelDrag = [&] { ++dragsCancelled; };
  LossHooks().drawFrame = [&] { ++frames; };
  CGameSock* main = NetMainConnection();
  platform::SocketHandle pair[2];
  ASSERT_TRUE(platform::SocketPair(pair));
  main->AttachSocketForTests(pair[0], false);
  main->OnSocketError("lost");  // no session record current: the login-sequence path
  EXPECT_EQ(boxes, (std::vector<std::string>{"Connection lost"}));
  EXPECT_FALSE(main->IsOpen());
  // The first loss closes the connection and leaves the counter at 13. The second merely counts
  // down to 12, which is why the newly attached socket stays open.
  EXPECT_EQ(ConnectionLossCounter(), 13);
  // The first loss closed the connection, so it needs a fresh socket before a second loss can show
  // whether it gets closed.
  ASSERT_TRUE(platform::SocketPair(pair + 0));
  main->AttachSocketForTests(pair[0], false);
  main->OnSocketError("lost again");
  EXPECT_EQ(boxes.size(), 1u);  // the box is up already
  EXPECT_EQ(dragsCancelled, 1) << "the drag ends only with the box that tells of the loss";
  EXPECT_EQ(frames, 2) << "a frame shows every loss";
  EXPECT_TRUE(main->IsOpen());  // closed again only at the 13th loss
  EXPECT_EQ(ConnectionLossCounter(), 12);
  platform::CloseSocket(pair[1]);
}

// The notice flag is left as the fixture's reset left it, unlike in the two tests before, so the
// loss stays silent although a hook is ready.
TEST_F(NetworkFacade, LostConnectionWithoutTheNoticeFlagShowsNothing) {
  NetService();
  int boxes = 0;
  LossHooks().showLostMessageBox = [&](const char*) { ++boxes; };
  NetMainConnection()->OnSocketError("lost");
  EXPECT_EQ(boxes, 0);
}

}  // namespace
