// The walk queue against the local test shard: acknowledgements carry the sequence numbers past
// 255, silence fills the queue until the fifth request is refused, an acknowledgement out of order
// asks for resynchronisation once, a rejection puts the player back, and a server step with a full
// queue resynchronises. And, without the shard, the step animation: the view follows the player,
// a turn takes one world step, a big drop and the cry at the end of a long one.
#include "tests/world/walk_shard_fixture.h"
#include "world/game_data_links.h"
#include "world/player_movement.h"
#include "world/view_scroll.h"

namespace worldtest {
namespace {

constexpr uint16_t kPlain = 0;

class WalkQueueTest : public WalkShardTest {
 protected:
  void SetUp() override {
    WalkShardTest::SetUp();
    Fill(960, 960, 1047, 1047, kPlain, 0);
    Commit();
  }
  // The requests' sequence numbers as the shard received them.
  std::vector<int> Sequences() {
    std::vector<int> s;
    for (const auto& r : shard_.Walk().Requests()) s.push_back(r.sequence);
    return s;
  }
  void ExpectInStep(const char* where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(player_->locX, MapManager::CenterX());
    EXPECT_EQ(player_->locY, MapManager::CenterY());
    EXPECT_EQ(player_->locX, shard_.Walk().X());
    EXPECT_EQ(player_->locY, shard_.Walk().Y());
    EXPECT_EQ(player_->direction & 7, shard_.Walk().Facing());
  }
};

TEST_F(WalkQueueTest, AcknowledgedRequestsRunTheSequenceThroughOneAfter255) {
  Connect(1000, 1000, 0, 0);
  for (int i = 0; i < 260; ++i) ASSERT_TRUE(Step(i % 2 ? 0 : 2)) << i;  // turns: east, north, ...
  std::vector<int> want;
  for (int i = 0; i < 260; ++i) want.push_back(i == 0 ? 0 : (i - 1) % 255 + 1);
  EXPECT_EQ(Sequences(), want);
  EXPECT_EQ(Sequences()[255], 255);
  EXPECT_EQ(Sequences()[256], 1);
  // Moves: the centre follows each acknowledged step, and both sides agree.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Step(2));
  EXPECT_EQ(MapManager::CenterX(), 1004) << "a turn east, then four moves";
  ExpectInStep("after the moves");
  EXPECT_EQ(shard_.CountReceived(0x22), 0u) << "no resynchronisation";
}

TEST_F(WalkQueueTest, AShownStepEndsThePlayersAnimation) {
  Connect(1000, 1000, 0, 2);
  player_->Animate(4, 3, 0, 0, 0, 0);
  ASSERT_EQ(player_->animating, 1);
  ASSERT_TRUE(RequestWalkStep(2 + 1, 0, true));
  EXPECT_EQ(player_->animating, 1) << "a request alone changes nothing shown";
  UpdatePlayerStep();
  EXPECT_EQ(player_->animating, 0);
  EXPECT_EQ(player_->animSlot, -1);
}

TEST_F(WalkQueueTest, SilenceFillsTheQueueAndTheFifthRequestIsRefused) {
  Connect(1000, 1000, 0, 2);
  shard_.Walk().SetAnswer(testshard::WalkAnswer::Silence);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(RequestWalkStep(2 + 1, 0, true)) << i;
  EXPECT_FALSE(RequestWalkStep(2 + 1, 0, true)) << "the fifth";
  ASSERT_TRUE(Pump([&] { return shard_.Walk().Requests().size() == 4; }));
  EXPECT_EQ(shard_.CountReceived(0x02), 4u);
  // The steps are shown while they wait; the centre stays until they are acknowledged.
  for (int i = 0; i < 40; ++i) UpdatePlayerStep();
  EXPECT_EQ(PlayerWalk().shown, 4);
  EXPECT_EQ(player_->locX, 1004);
  EXPECT_EQ(MapManager::CenterX(), 1000);
  EXPECT_FALSE(RequestWalkStep(2 + 1, 0, true)) << "still full";
  // The answers arrive in order: every entry goes, the centre catches up.
  shard_.Walk().SetAnswer(testshard::WalkAnswer::Acknowledge);
  shard_.Walk().ReleaseHeld(*shard_.Connections()[0]);
  ASSERT_TRUE(Pump([&] { return PlayerWalk().length == 0; }));
  EXPECT_EQ(PlayerWalk().shown, 0);
  EXPECT_EQ(PlayerWalk().pending, 0);
  ExpectInStep("caught up");
  EXPECT_TRUE(Step(2));
}

TEST_F(WalkQueueTest, AnAcknowledgementOutOfOrderAsksForResynchronisationOnce) {
  Connect(1000, 1000, 0, 2);
  shard_.Walk().SetAnswer(testshard::WalkAnswer::Silence);
  ASSERT_TRUE(RequestWalkStep(3, 0, true));
  ASSERT_TRUE(RequestWalkStep(3, 0, true));
  ASSERT_TRUE(Pump([&] { return shard_.Walk().Requests().size() == 2; }));
  for (int i = 0; i < 20; ++i) UpdatePlayerStep();
  ASSERT_EQ(PlayerWalk().shown, 2);
  // The second animated entry is acknowledged while the first is not, then an unknown one.
  testshard::Connection& c = *shard_.Connections()[0];
  c.Queue(testshard::MakeWalkAck(Sequences()[1], 1));
  c.Queue(testshard::MakeWalkAck(77, 1));
  c.Flush();
  ASSERT_TRUE(Pump([&] { return PlayerWalk().blocked == 1; }));
  EXPECT_EQ(PlayerWalk().length, 0);
  EXPECT_FALSE(RequestWalkStep(3, 0, true)) << "blocked";
  // The shard answers the one resynchronisation request with a player update: walking again.
  ASSERT_TRUE(Pump([&] { return shard_.Walk().ResyncRequests() == 1 && PlayerWalk().blocked == 0; }));
  EXPECT_EQ(shard_.CountReceived(0x22), 1u);
  EXPECT_EQ(PlayerWalk().resyncSent, 0);
  EXPECT_EQ(player_->locX, 1000) << "where the shard keeps the player";
  shard_.Walk().SetAnswer(testshard::WalkAnswer::Acknowledge);
  EXPECT_TRUE(Step(2));
  ExpectInStep("after the resynchronisation");
  // A later loss asks again.
  c.Queue(testshard::MakeWalkAck(200, 1));
  c.Flush();
  ASSERT_TRUE(Pump([&] { return shard_.Walk().ResyncRequests() == 2; }));
}

TEST_F(WalkQueueTest, ARejectionPutsThePlayerWhereTheShardHasIt) {
  Connect(1000, 1000, 0, 2);
  ASSERT_TRUE(Step(2));
  shard_.Walk().AnswerNext(testshard::WalkAnswer::Reject);
  ASSERT_TRUE(RequestWalkStep(3, 0, true));
  ASSERT_TRUE(Pump([&] { return PlayerWalk().length == 0 && PlayerWalk().pending == 0; }));
  EXPECT_EQ(PlayerWalk().sequence, 0);
  ExpectInStep("rejected");
  EXPECT_EQ(player_->locX, 1001);
  ASSERT_TRUE(Step(2));
  EXPECT_EQ(Sequences().back(), 0) << "the first request after a reset uses 0";
  EXPECT_EQ(player_->locX, 1002);
}

TEST_F(WalkQueueTest, AServerStepWithAFullQueueResynchronises) {
  Connect(1000, 1000, 0, 2);
  shard_.Walk().SetAnswer(testshard::WalkAnswer::Silence);
  shard_.Walk().HoldResync(true);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(RequestWalkStep(3, 0, true));
  ASSERT_TRUE(Pump([&] { return shard_.Walk().Requests().size() == 4; }));
  testshard::Connection& c = *shard_.Connections()[0];
  c.Queue(testshard::MakeServerWalk(4));
  c.Flush();
  ASSERT_TRUE(Pump([&] { return shard_.CountReceived(0x22) == 1; }));
  EXPECT_EQ(PlayerWalk().blocked, 1);
  // The server's step itself was queued and acknowledged at once: a turn south.
  EXPECT_EQ(PlayerWalk().length, 1);
  EXPECT_EQ(PlayerWalk().queue[0].direction, 4);
  EXPECT_EQ(PlayerWalk().queue[0].acknowledged, 1);
}

TEST_F(WalkQueueTest, TheViewFollowsTheStepFrameByFrame) {
  Connect(1000, 1000, 0, 2);
  auto viewFor = [&](int x, int y, int drawZ, int offX, int offY) {
    return ViewScroll{(x - y + 6144) * 22 + offX - 640 / 2 + 1, (x + y) * 22 + offY - drawZ * 4 - 480 / 2 + 23};
  };
  player_->CalcStepPosition();
  EXPECT_EQ(TheViewScroll().x, viewFor(1000, 1000, 0, 0, 0).x);
  ASSERT_TRUE(RequestWalkStep(3, 0, true));  // east: 4 frames, 22 pixels right and 22 down in all
  std::vector<int> xs;
  for (int i = 0; i < 4; ++i) {
    UpdatePlayerStep();
    xs.push_back(TheViewScroll().x);
  }
  const int start = viewFor(1000, 1000, 0, 0, 0).x;
  EXPECT_EQ(xs, (std::vector<int>{start + 5, start + 11, start + 16, start + 22}));
  EXPECT_EQ(TheViewScroll().y, viewFor(1001, 1000, 0, 0, 0).y);
  EXPECT_EQ(player_->locX, 1001);
  ASSERT_TRUE(Settle());
}

TEST_F(WalkQueueTest, AMountedStepTakesHalfTheFramesButNeverNone) {
  Connect(1000, 1000, 0, 2);
  WorldData().movement = [](int body) { return body == 50 ? MovementEntry{6, 3} : MovementEntry{1, 1}; };
  CDynamicObj* mount = Move(Item(9), tile::kBook, 1000, 1000, 0);
  ASSERT_TRUE(mount->EquipOn(player_, 25));
  ASSERT_TRUE(RequestWalkStep(3, 0, true));
  UpdatePlayerStep();
  EXPECT_EQ(PlayerWalk().framesPerTile, 1) << "1 / 2 would be no frames at all";
  EXPECT_EQ(player_->locX, 1001);
  ASSERT_TRUE(Settle());
  // A body of 1000 or more steps as body 50 does, the bound every mobile's body goes through.
  mount->RemoveFromWorld();
  player_->graphic = 1200;
  ASSERT_TRUE(RequestWalkStep(3, 0, true));
  UpdatePlayerStep();
  EXPECT_EQ(PlayerWalk().framesPerTile, 6);
  EXPECT_EQ(player_->graphic, 1200) << "the player's body itself is kept";
  ASSERT_TRUE(Settle());
}

TEST_F(WalkQueueTest, ATurnTakesOneWorldStep) {
  Connect(1000, 1000, 0, 2);
  ASSERT_TRUE(RequestWalkStep(4 + 1, 0, true));
  EXPECT_TRUE(PlayerWalk().queue[0].IsTurn());
  UpdatePlayerStep();
  EXPECT_EQ(player_->direction, 4);
  EXPECT_EQ(player_->locY, 1000);
  EXPECT_EQ(PlayerWalk().shown, 1);
}

TEST_F(WalkQueueTest, ABigDropFallsAndCriesOutOnlyBelow21) {
  Fill(1001, 1000, 1001, 1000, kPlain, -11);
  Fill(1001, 1002, 1001, 1002, kPlain, -22);
  Commit();
  Connect(1000, 1000, 0, 2);
  // The cry is a sound of the player's own: pan 5, no attenuation, only when sound is on.
  std::vector<int> sounds;
  WorldActions().playSoundIfEnabled = [&](int id, int pan, int attenuation) {
    EXPECT_EQ(pan, 5);
    EXPECT_EQ(attenuation, 0);
    sounds.push_back(id);
  };
  WorldActions().playSound = [&](int id, bool, int, int) {
    EXPECT_FALSE((id >= 331 && id <= 335) || (id >= 340 && id <= 344)) << "the cry is no footstep";
  };
  ASSERT_TRUE(RequestWalkStep(3, 0, true));
  EXPECT_EQ(PlayerWalk().queue[0].bigDrop, 1) << "down by 11";
  EXPECT_TRUE(Settle());
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(player_->barks, nullptr);

  player_->MoveTo(1001, 1001, 0);
  MapManager::SetCenter(1001, 1001, 0, 0);
  player_->direction = 4;
  ASSERT_TRUE(RequestWalkStep(5, 0, true));
  EXPECT_EQ(PlayerWalk().queue[0].bigDrop, 1);
  EXPECT_TRUE(Settle());
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_GE(sounds[0], 340) << "an even body";
  EXPECT_LE(sounds[0], 344);
  EXPECT_NE(player_->barks, nullptr) << "ouch!";
}

}  // namespace
}  // namespace worldtest
