// Mobiles: the queue of server steps, the per-step movement, standing, notoriety, actions, death
// links and the player's walk keys.
#include "core/config.h"
#include "tests/world/world_fixture.h"

namespace worldtest {
namespace {

// Feeds server updates to mobiles and checks the state they are left in.
// CObjectManager::HandleMove queues a step, and StepTick later takes it out and moves the mobile,
// so a position is checked after a tick unless the queue overflowed. Time passes where a test
// advances now_, which makes the limits exact to the millisecond. Hooks in WorldData and
// WorldActions stand in for body tables, chance and sound.
class MobileTest : public WorldTest {
 protected:
  // The cast is unchecked, so serial and body must be ones for which Move makes a mobile.
  CMobile* Spawn(uint32_t serial, int x, int y, uint16_t body = 400) {
    return static_cast<CMobile*>(Move(serial, body, x, y));
  }
  // Only builds the update; nothing changes until it is passed to HandleMove. The direction byte
  // may also carry the running bit 0x80.
  static ObjectUpdate Step(uint32_t serial, int x, int y, uint8_t dir, uint16_t body = 400) {
    ObjectUpdate u = Update(serial, body, x, y);
    u.direction = dir;
    return u;
  }
};

// Four steps fit in the queue. The fifth empties it and places the mobile at the newest state at
// once, without a StepTick.
TEST_F(MobileTest, AFifthUpdateBeforeAnyStepIsShownMakesTheMobileJump) {
  CMobile* m = Spawn(Mob(1), 1000, 1000);
  for (int i = 1; i <= 4; ++i) CObjectManager::HandleMove(Step(Mob(1), 1000 + i, 1000, 2));
  EXPECT_EQ(m->stepQueueCount, 4);
  CObjectManager::HandleMove(Step(Mob(1), 1009, 1001, 3));
  EXPECT_EQ(m->stepQueueCount, 0);
  EXPECT_EQ(m->locX, 1009);
  EXPECT_EQ(m->locY, 1001);
  EXPECT_EQ(m->direction, 3);
  ExpectWorldConsistent("after the jump");
}

// The comparison is with the last queued entry, or with the mobile itself while the queue is
// empty. It covers the running bit, so 2 and 0x82 differ.
TEST_F(MobileTest, AnUpdateEqualToTheLastQueuedStepIsNotQueuedAgain) {
  CMobile* m = Spawn(Mob(1), 1000, 1000);
  CObjectManager::HandleMove(Step(Mob(1), 1000, 1000, 0));  // equal to its own state
  EXPECT_EQ(m->stepQueueCount, 0);
  CObjectManager::HandleMove(Step(Mob(1), 1001, 1000, 2));
  CObjectManager::HandleMove(Step(Mob(1), 1001, 1000, 2));
  EXPECT_EQ(m->stepQueueCount, 1);
  CObjectManager::HandleMove(Step(Mob(1), 1001, 1000, 2 | 0x80));  // now running: a new entry
  EXPECT_EQ(m->stepQueueCount, 2);
}

TEST_F(MobileTest, StepsShowFramesAndJumpsShowNone) {
  CMobile* m = Spawn(Mob(1), 1000, 1000);
  CObjectManager::HandleMove(Step(Mob(1), 1001, 1000, 2));
  m->StepTick();
  EXPECT_EQ(m->locX, 1001);
  EXPECT_EQ(m->stepFrames, 3);  // 4 frames a tile walking, less the one shown now
  // The location is already the new cell, and the offset draws the mobile back towards the old
  // one. It shrinks with the frames left: 16 at three, 5 at one, 0 at none.
  EXPECT_EQ(m->stepOffsetX, 16);
  EXPECT_EQ(m->stepOffsetY, 16);
  m->StepTick();
  m->StepTick();
  EXPECT_EQ(m->stepFrames, 1);
  EXPECT_EQ(m->stepOffsetX, 5);
  EXPECT_EQ(m->stepOffsetY, 5);
  m->StepTick();
  EXPECT_EQ(m->stepFrames, 0);
  EXPECT_EQ(m->stepOffsetX, 0);

  CObjectManager::HandleMove(Step(Mob(1), 1003, 1000, 2));  // two cells away
  m->StepTick();
  EXPECT_EQ(m->locX, 1003);
  EXPECT_EQ(m->stepFrames, 0);
  ExpectWorldConsistent("after the steps");
}

TEST_F(MobileTest, AMobileSteppingWestIsFiledInTheCellItLeaves) {
  CMobile* m = Spawn(Mob(1), 1011, 1010);
  CObjectManager::HandleMove(Step(Mob(1), 1010, 1010, 6));
  m->StepTick();
  ASSERT_GT(m->stepFrames, 0);
  EXPECT_EQ(m->locX, 1010);
  // The draw table wraps coordinates: 1011 & 63 is 51, while the new location 1010 gives 50.
  EXPECT_EQ(m->listedCellX, 1011 & 63);
  EXPECT_EQ(m->listedCellY, 1010 & 63);
  // Removal must go by the listed cell; a search by locX would look in 50 and miss the mobile.
  m->RemoveFromDrawList();
  EXPECT_TRUE(lines_.empty());  // found at the head of the cell it was filed in
}

// The limit is exclusive: 2000 ms is still too soon, 2001 is enough. Body 80 stands at its first
// tick, without any wait.
TEST_F(MobileTest, IdleMobilesBecomeStanding) {
  CMobile* m = Spawn(Mob(1), 1000, 1000);
  now_ += 2000;
  m->StepTick();
  EXPECT_EQ(m->standing, 0);
  now_ += 1;
  m->StepTick();
  EXPECT_EQ(m->standing, 1);
  EXPECT_EQ(m->animCounter, 3);
  CMobile* slime = Spawn(Mob(2), 1000, 1001, 80);
  slime->StepTick();
  EXPECT_EQ(slime->standing, 1);
}

TEST_F(MobileTest, IdleAnimationsNeedFewMobilesAndAQuietSpell) {
  // A fixed 0 makes the chosen action predictable.
  WorldData().random = [] { return 0; };
  CMobile* m = Spawn(Mob(1), 1000, 1000);
  now_ += 15000;
  PlayIdleAnimation(*m);
  EXPECT_EQ(m->animating, 0);  // 15000 ms is not enough
  now_ += 1;
  PlayIdleAnimation(*m);
  EXPECT_EQ(m->animating, 1);
  EXPECT_EQ(m->animAction, 6);  // body type 4, c = 0
  m->StopAnimation();

  for (uint32_t i = 2; i <= 21; ++i) Spawn(Mob(i), 1000, 1001);
  ASSERT_EQ(CObjectManager::MobileCount(), 21);
  // Keeps the quiet spell satisfied, so the refusal can only come from the 21 mobiles.
  m->lastMoveTime = 0;
  PlayIdleAnimation(*m);
  EXPECT_EQ(m->animating, 0);
}

TEST_F(MobileTest, NotorietyIsReadModulo100AndHighValuesClearTheCriminalWarning) {
  CMobile* m = Spawn(Mob(1), 1000, 1000);
  CriminalWarningFlag() = true;
  m->SetNotoriety(4);
  EXPECT_EQ(m->GetNotoriety(), 4);
  EXPECT_TRUE(CriminalWarningFlag());
  m->SetNotoriety(104);
  EXPECT_EQ(m->GetNotoriety(), 4);
  EXPECT_FALSE(CriminalWarningFlag());
  // The predicate is negated: 0 means the notoriety, here 104 read as 4, does lie in 4 to 6.
  EXPECT_EQ(m->IsNotorietyNot4To6(), 0);
  m->SetNotoriety(1);
  EXPECT_EQ(m->IsNotorietyNot1(), 0);
  CriminalWarningFlag() = true;
}

TEST_F(MobileTest, MovesPerTileFollowsTheTableAndLargeBodies) {
  WorldData().movement = [](int body) { return body == 50 ? MovementEntry{7, 3} : MovementEntry{}; };
  // Body 1200 is replaced by 50, whose entry gives 7 walking and 3 running.
  CMobile* m = Spawn(Mob(1), 1000, 1000, 1200);
  EXPECT_EQ(MovesPerTile(*m), 7);
  EXPECT_EQ(m->graphic, 50);
  m->running = 1;
  EXPECT_EQ(MovesPerTile(*m), 3);
  m->running = 0;
  m->falling = 1;
  m->fallHeight = 33;
  EXPECT_EQ(MovesPerTile(*m), 7 + 6);
}

TEST_F(MobileTest, AReversedActionOfNoFramesStartsAtFrameZero) {
  CMobile* m = Spawn(Mob(1), 1000, 1000);
  // A reversed action starts at its last frame, count less one: 5 frames start at 4. No frames
  // would give -1, the value GetAnimFrame returns when nothing plays, so the start is held at 0.
  m->Animate(12, 0, 1, 1, 1, 0);
  EXPECT_EQ(m->animFrame, 0);
  m->Animate(12, 5, 1, 2, 1, 0);
  EXPECT_EQ(m->animFrame, 4);
  EXPECT_EQ(m->animRepeatCounter, 1);
  EXPECT_EQ(m->GetAnimFrame(), 4);
  EXPECT_EQ(m->StopAnimation(), 0);
  EXPECT_EQ(m->GetAnimFrame(), -1);
}

TEST_F(MobileTest, DeathLinksMarkTheCorpseAndReleaseTheDyingMobile) {
  CMobile* m = Spawn(Mob(1), 1000, 1000);
  m->direction = 3;
  CDynamicObj* corpse = Move(Item(50), 8198, 1000, 1000);
  // Setting the top bit of the serial frees the old one for a newcomer, and the link to the corpse
  // is kept under the changed serial.
  m->Die(Item(50), 0);
  EXPECT_EQ(m->serial, Mob(1) | 0x80000000u);
  EXPECT_EQ(m->dying, 1);
  EXPECT_TRUE(IsInDeathLinks(Item(50), 0));
  EXPECT_EQ(FindDeathCorpse(m->serial), corpse);
  EXPECT_EQ(GetObjectBySerial(Mob(1)), nullptr);  // a new mobile with the old serial is another one
  CMobile* newcomer = Spawn(Mob(1), 1001, 1000);
  EXPECT_NE(newcomer, m);

  // Ending the link hands the facing to the corpse, 3 with 0x80 added, and destroys the dying
  // mobile. The newcomer is untouched because the link holds the changed serial.
  RemoveDeathLinks(Item(50), 0, false);
  EXPECT_EQ(corpse->direction, 0x80 | 3);
  EXPECT_FALSE(IsLiveObject(m));
  EXPECT_TRUE(IsLiveObject(newcomer));
  EXPECT_FALSE(IsInDeathLinks(Item(50), 0));
  ExpectWorldConsistent("after the death");
}

TEST_F(MobileTest, WalkKeysFillFiveSlots) {
  CPlayerMobile* p = MakePlayer(Mob(1), 1000, 1000);
  for (uint32_t k = 1; k <= 5; ++k) EXPECT_EQ(p->PushWalkKey(k * 11), static_cast<int>(k - 1));
  // 5 is no slot index but the answer when all five are taken.
  EXPECT_EQ(p->PushWalkKey(99), 5);
  EXPECT_EQ(p->PopWalkKey(), 11u);
  EXPECT_EQ(p->PushWalkKey(99), 0);
  p->SetWalkKey(7, 9);  // outside the slots: nothing
  // Keys do not shift down: 99 went into the freed slot 0, so it comes out before the older 22.
  EXPECT_EQ(p->PopWalkKey(), 99u);
  EXPECT_EQ(p->GetViewRange(), 18);
  p->SetViewRange(5);
  // Six cells away is beyond the range of 5, so no item is made.
  EXPECT_EQ(Move(Item(1), tile::kBook, 1006, 1000), nullptr);
  p->ResetViewRange();
  EXPECT_NE(Move(Item(1), tile::kBook, 1006, 1000), nullptr);
}

TEST_F(MobileTest, FootstepsOnlyForPersonsOnTheRightFrames) {
  std::vector<int> sounds;
  WorldActions().playSound = [&](int id, bool, int, int) { sounds.push_back(id); };
  WorldData().bodyType = [](int body) { return body == 400 ? 3 : 0; };
  CMobile* person = Spawn(Mob(1), 1000, 1000);
  person->animCounter = 1;  // walking frame 1 of a person
  person->AddToDrawList();
  EXPECT_EQ(sounds, std::vector<int>{299});
  person->animCounter = 6;
  person->AddToDrawList();
  EXPECT_EQ(sounds, (std::vector<int>{299, 300}));
  Config().footsteps = false;
  person->AddToDrawList();
  EXPECT_EQ(sounds.size(), 2u);
  // Switched back on so that the dog's silence comes from its body type and not from the setting.
  Config().footsteps = true;
  CMobile* dog = Spawn(Mob(2), 1000, 1001, 217);
  dog->animCounter = 1;
  dog->AddToDrawList();
  EXPECT_EQ(sounds.size(), 2u);
}

}  // namespace
}  // namespace worldtest
