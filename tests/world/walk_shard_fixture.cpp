/*
 * Joins the client's network and walking code to a shard in the same process, so that tests can
 * compare the two sides. SetUp resets the global network state, installs the program's wiring and
 * wraps its clock and send function; Connect then places the player on both sides and logs in, and
 * must run before any step. Step queues a request and calls Settle, which pumps client and shard
 * until the answer is in and then runs the animation on the test's clock.
 */
#include "tests/world/walk_shard_fixture.h"

#include <chrono>
#include <thread>

#include "app/wiring.h"
#include "net/connection_loss.h"
#include "net/dispatch_table.h"
#include "net/login_packets.h"
#include "net/network.h"
#include "net/session_records.h"
#include "net/stream_ciphers.h"
#include "world/player_movement.h"

namespace worldtest {
namespace {

constexpr uint32_t kLoopback = 0x7F000001u;
constexpr uint32_t kPlayerSerial = 0x00000F00u;

// The high byte comes first. The index is not checked, so a caller tests the packet's size before
// it reads.
uint16_t Be16(PacketBytes p, std::size_t at) { return static_cast<uint16_t>((p[at] << 8) | p[at + 1]); }

// The walking answers as the protocol has them, for a program that has no handler of its own yet.
void WalkAck(PacketBytes p) {
  if (p.size() < 3) return;
  if (CPlayerMobile* player = ThePlayer()) player->SetNotoriety(p[2]);
  AckWalkStep(p[1]);
}
void WalkReject(PacketBytes p) {
  if (p.size() < 8) return;
  // The height is a signed byte: 0xF6 means -10, not 246.
  ResetWalkToPosition(p[1], Be16(p, 2), Be16(p, 4), static_cast<int8_t>(p[7]));
  if (CPlayerMobile* player = ThePlayer()) player->direction = p[6];
}
void ServerWalk(PacketBytes p) {
  if (p.size() >= 2) ServerWalkStep(p[1]);
}
void PlayerUpdate(PacketBytes p) {
  CPlayerMobile* player = ThePlayer();
  if (p.size() < 19 || !player) return;
  const uint32_t serial = (uint32_t{p[1]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 8) | p[4];
  if (serial != player->serial) return;
  PlayerWalk().blocked = 0;
  const int x = Be16(p, 11), y = Be16(p, 13), z = static_cast<int8_t>(p[18]);
  MapManager::SetCenter(x, y, z, Be16(p, 15));
  // The player leaves its draw cell before the position changes and is listed again once the new
  // step position is worked out.
  player->RemoveFromDrawList();
  player->locX = static_cast<int16_t>(x);
  player->locY = static_cast<int16_t>(y);
  player->z = static_cast<int16_t>(z);
  player->direction = p[17];
  player->CalcStepPosition();
  player->AddToDrawList();
  ResetWalkToPosition(-1, -1, -1, -1);
  PlayerWalk().resyncSent = 0;
}

void UseProgramHandlerOr(uint8_t id, PacketHandler standIn) {
  // A handler already registered for the packet is kept.
  if (!PacketHandlerFor(id)) SetPacketHandler(id, standIn);
}

}  // namespace

testshard::ShardSettings WalkShardTest::TestAccount() {
  testshard::ShardSettings s;
  s.account = "tester";
  s.password = "secret";
  return s;
}

void WalkShardTest::SetUp() {
  MapTest::SetUp();
  network::ResetForTests();
  packet_handlers::ResetForTests();
  connection_loss::ResetForTests();
  ReloadProtocolKeysForTests();
  // The program's own road for the world's packets, and its clock.
  InstallProgramWiring();
  WorldActions().now = [this] { return now_; };
  // Taken before the slot is overwritten, so that the wrapper can count the walk requests and
  // still pass each packet on.
  auto send = WorldActions().sendPacket.function();
  WorldActions().sendPacket = [this, send](const std::vector<uint8_t>& p) {
    if (!p.empty() && p[0] == 0x02) ++requestsSent_;
    send(p);
  };
  UseProgramHandlerOr(0x20, &PlayerUpdate);
  UseProgramHandlerOr(0x21, &WalkReject);
  UseProgramHandlerOr(0x22, &WalkAck);
  UseProgramHandlerOr(0x97, &ServerWalk);
  ASSERT_TRUE(shard_.Listen(0));
}

void WalkShardTest::TearDown() {
  network::ResetForTests();
  packet_handlers::ResetForTests();
  connection_loss::ResetForTests();
  SeedWord() = 0;
  MapTest::TearDown();
}

void WalkShardTest::Connect(int x, int y, int z, int facing) {
  player_ = MakePlayer(kPlayerSerial, x, y, z);
  player_->direction = static_cast<uint8_t>(facing);
  MapManager::LoadLandWindow();
  shard_.Walk().PlaceAt(kPlayerSerial, x, y, z, facing);
  SeedWord() = kLoopback;
  NetService();
  NewSessionRecord(NetMainConnection());
  ASSERT_EQ(NetConnect(kLoopback, shard_.Port()), 1);
  PacketBuffer p;
  BuildGameLogin(p, shard_.IssueRelayKey(), "tester", "secret");
  SendPacket(p);
  NetSetGameMode(1);
  ASSERT_TRUE(Pump([&] { return shard_.CountReceived(0x91) == 1 && NetIsConnected(); }));
  ASSERT_TRUE(MovementHooks().gameConnected());
}

bool WalkShardTest::Pump(const std::function<bool()>& done) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end) {
    // The client is served on both sides of the shard's step, so a request can go out and its
    // answer come back within one pass.
    NetService();
    shard_.Step();
    NetService();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return false;
}

bool WalkShardTest::Settle() {
  const WalkState& w = PlayerWalk();
  // Comparing the counts keeps the wait going while a request is still on its way, even if pending
  // is already 0.
  if (!Pump([&] { return w.pending == 0 && shard_.Walk().Requests().size() == requestsSent_; })) return false;
  // The limit of 64 passes ends the loop when the queue never empties, and the result is then
  // false.
  for (int i = 0; i < 64 && w.length > 0; ++i) {
    now_ += 76;
    UpdatePlayerStep();
  }
  return w.length == 0;
}

bool WalkShardTest::Step(int direction, bool run) {
  // Requests number directions from one, so Step(2) sends 3. A refused request returns before
  // anything is pumped.
  if (!RequestWalkStep(direction + 1, run ? 1 : 0, true)) return false;
  EXPECT_TRUE(Settle()) << "direction " << direction;
  return true;
}

}  // namespace worldtest
