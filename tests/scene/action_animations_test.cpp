// Mobile action animations: the frames each direction, repeat and reversal shows, the end of an
// animation (the normal pose, a dying mobile released, never the player), and the list walk while
// mobiles leave it.
#include "tests/scene/effects_fixture.h"
#include "world/action_animations.h"

namespace {
using effecttest::EffectWorld;

// Animations advance by calls of UpdateAnimations, not by a clock, so these tests can state exact
// frames for a number of calls.
class ActionAnimations : public EffectWorld {
 protected:
  // The frame shown after each call of UpdateAnimations until the animation ends (at most n calls).
  static std::vector<int> Shown(CMobile* m, int n) {
    // The call that ends the animation adds no frame, and neither does the pose set by Animate
    // before the first call. Liveness is checked before each read because an update may release
    // the mobile.
    std::vector<int> frames;
    for (int i = 0; i < n && IsLiveObject(m) && m->animating; ++i) {
      UpdateAnimations();
      if (IsLiveObject(m) && m->animating) frames.push_back(m->animFrame);
    }
    return frames;
  }
};

TEST_F(ActionAnimations, FramesFollowDirectionRepeatsAndTheOneReversal) {
  struct Case {
    const char* what;
    int frames, delay, repeats, reverse, bounce;
    std::vector<int> want;  // after each call
  };
  // A frame lasts delay + 2 calls. Five frames at delay 0 take 10 calls: the first still shows
  // frame 0, the tenth ends the animation, leaving nine entries. With a bounce the turning frame
  // is not shown twice over: three frames run 0, 1, 2, 1, 0.
  const Case cases[] = {
      {"forwards, a change every second call", 5, 0, 1, 0, 0, {0, 1, 1, 2, 2, 3, 3, 4, 4}},
      {"ping-pong reverses once", 3, 0, 1, 0, 1, {0, 1, 1, 2, 2, 1, 1, 0, 0}},
      {"three rounds", 2, 0, 3, 0, 0, {0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1}},
      {"delay 1: every third call", 3, 1, 1, 0, 0, {0, 0, 1, 1, 1, 2, 2, 2}},
      {"backwards from the last frame", 3, 0, 1, 1, 0, {2, 1, 1, 0, 0}},
      // Reversed at the end, the rounds count up again from where they were counted down to.
      {"backwards twice, then forwards", 2, 0, 2, 1, 1, {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    CMobile* m = MakeMobile(worldtest::Mob(3), 1000, 1000);
    m->Animate(12, c.frames, c.delay, c.repeats, c.reverse, c.bounce);
    // The sole animated mobile gets slot 1; -1 means it is off the list.
    EXPECT_EQ(m->animSlot, 1);
    EXPECT_EQ(action_animations::ListedCount(), 1u);
    EXPECT_EQ(Shown(m, 100), c.want) << c.what;
    EXPECT_EQ(m->animating, 0) << c.what;
    EXPECT_EQ(m->animSlot, -1);
    EXPECT_EQ(action_animations::ListedCount(), 0u);
    // Released so that the next case can use the same serial and start from an empty list.
    m->Release();
  }
}

TEST_F(ActionAnimations, NoRepeatsMeansForEverUntilSomethingElseEndsIt) {
  CMobile* m = MakeMobile(worldtest::Mob(3), 1000, 1000);
  m->Animate(4, 3, 0, 0, 0, 0);
  // One round of three frames at delay 0 takes 6 calls, so 200 calls go through more than 33
  // rounds without an end.
  EXPECT_EQ(Shown(m, 200).size(), 200u);
  EXPECT_EQ(m->StopAnimation(), 0);
  EXPECT_EQ(action_animations::ListedCount(), 0u);
  m->Release();
}

TEST_F(ActionAnimations, ANewAnimationKeepsItsPlaceInTheList) {
  CMobile* a = MakeMobile(worldtest::Mob(3), 1000, 1000);
  CMobile* b = MakeMobile(worldtest::Mob(4), 1001, 1000);
  a->Animate(4, 3, 0, 0, 0, 0);
  b->Animate(4, 3, 0, 0, 0, 0);
  // Animating a listed mobile again replaces its frame count, 3 by 9, without adding a second
  // entry.
  a->Animate(5, 9, 0, 0, 0, 0);
  EXPECT_EQ(action_animations::ListedCount(), 2u);
  EXPECT_EQ(a->animFrameCount, 9);
  a->Release();
  EXPECT_EQ(action_animations::ListedCount(), 1u) << "a mobile's end takes it off the list";
  b->Release();
}

TEST_F(ActionAnimations, ADyingMobileIsReleasedWhenItsDeathEndsButNeverThePlayer) {
  CMobile* m = MakeMobile(worldtest::Mob(3), 1000, 1000);
  CDynamicObj* corpse = Move(worldtest::Item(30), sampledata::tile::kCorpse, 1000, 1000);
  m->Die(corpse->serial, 1);
  EXPECT_EQ(m->dying, 1);
  // Twenty calls are an upper bound; the loop stops as soon as the mobile is gone, since its
  // pointer must not be used after that.
  for (int i = 0; i < 20 && IsLiveObject(m); ++i) UpdateAnimations();
  EXPECT_FALSE(IsLiveObject(m)) << "released at the end of the death action";
  // Without a corpse too.
  CMobile* n = MakeMobile(worldtest::Mob(4), 1001, 1000);
  n->Die(0, 0);
  for (int i = 0; i < 20 && IsLiveObject(n); ++i) UpdateAnimations();
  EXPECT_FALSE(IsLiveObject(n));
  CPlayerMobile* player = MakePlayer(worldtest::Mob(9), 1000, 1000);
  // Two frames at delay 0 end on the fourth call, well within the ten below. The dying flag is set
  // by hand, and the end clears it instead of releasing the player.
  player->Animate(6, 2, 0, 1, 0, 0);
  player->dying = 1;
  for (int i = 0; i < 10; ++i) UpdateAnimations();
  EXPECT_TRUE(IsLiveObject(player));
  EXPECT_EQ(player->dying, 0);
  EXPECT_EQ(player->animating, 0);
  ExpectWorldConsistent("after the deaths");
}

TEST_F(ActionAnimations, TheWalkSurvivesMobilesLeavingTheListDuringIt) {
  // Three mobiles whose last frame comes in the same call: the first two die and are released.
  std::vector<CMobile*> m;
  for (uint32_t i = 0; i < 3; ++i) m.push_back(MakeMobile(worldtest::Mob(10 + i), 1000 + static_cast<int>(i), 1000));
  m[0]->Die(0, 1);
  m[1]->Die(0, 1);
  // Cuts the death action to a single frame while the mobiles stay marked as dying. One frame at
  // delay 0 lasts two calls, so all three animations end in the second update.
  for (CMobile* x : {m[0], m[1]}) x->Animate(x->animAction, 1, 0, 1, 0, 0);
  m[2]->Animate(3, 1, 0, 1, 0, 0);
  UpdateAnimations();
  UpdateAnimations();
  EXPECT_FALSE(IsLiveObject(m[0]));
  EXPECT_FALSE(IsLiveObject(m[1]));
  // The third is not dying, so it outlives its animation and can still be read. If a removal made
  // the walk skip an entry, it could still be animating here.
  EXPECT_EQ(m[2]->animating, 0) << "the last one was stepped in the same walk";
  EXPECT_EQ(action_animations::ListedCount(), 0u);
  m[2]->Release();
}

TEST_F(ActionAnimations, AStepEndsTheAnimation) {
  CMobile* m = MakeMobile(worldtest::Mob(3), 1000, 1000);
  // Zero repeats never run out, so only the step can end this animation.
  m->Animate(4, 3, 0, 0, 0, 0);
  ASSERT_EQ(m->animating, 1);
  ObjectUpdate step;
  step.serial = m->serial;
  step.graphic = 400;
  step.x = 1001;
  step.y = 1000;
  step.direction = 2;
  // HandleMove only queues the step; StepTick starts it, which moves the mobile and takes it off
  // the animated list.
  CObjectManager::HandleMove(step);
  ASSERT_EQ(m->animating, 1) << "a queued step waits for the mobile's tick";
  m->StepTick();
  EXPECT_EQ(m->locX, 1001) << "the step started";
  EXPECT_EQ(m->animating, 0);
  EXPECT_EQ(m->animSlot, -1);
  UpdateAnimations();
  EXPECT_EQ(m->animating, 0) << "off the animated list";
  m->Release();
}

}  // namespace
