// Effect sequences: recording and playing in order with repeats, sounds that go on at once,
// commands whose mobile is gone or was replaced, the recording's limit, a replayed animation of
// the same mobile, and a world reset that drops everything.
#include "scene/effect_factories.h"
#include "tests/scene/effects_fixture.h"

namespace {
using effecttest::EffectWorld;
namespace effect_art = sampledata::effect_art;

// Records effects, sounds and animations as sequence commands and checks how they replay. A
// sequence value of 0 opens a recording, in which new effects and animations are stored instead of
// shown; a later non-zero value closes it and plays it that many rounds. An effect or animation
// holds the sequence until it ends, so the tests step the world to move on, while sounds and
// skipped commands pass within the same call. The log of sounds and refusals, the list of live
// effects and the count of live sequences show the outcome.
class Sequences : public EffectWorld {
 protected:
  // A burst at a place that lives `duration` ticks, with the graphic telling it apart.
  static EffectRequest BurstAt(uint32_t graphic, uint8_t duration) {
    EffectRequest r;
    r.kind = effect_kind::kAtPlace;
    r.graphic = graphic;
    r.sourcePlace = {1000, 1000, 0};
    r.speed = 10;
    r.duration = duration;
    return r;
  }
  static SequenceCommand SoundCommand(uint16_t id) {
    SequenceCommand c;
    c.type = SequenceCommandType::Sound;
    c.soundId = id;
    // X and Y differ so that swapped coordinates would show in the logged text; the height is left
    // unset and is logged as 0.
    c.soundX = 1000;
    c.soundY = 1001;
    return c;
  }
  // The graphic of the one live effect, or 0.
  static uint32_t Playing() {
    CMissileGump* e = OnlyEffect();
    return e ? e->firstGraphic : 0;
  }
};

TEST_F(Sequences, ThreeEffectsPlayInOrderAsOftenAsAsked) {
  HandleSequenceValue(0);
  ASSERT_TRUE(IsRecordingSequence());
  for (uint32_t g : {100u, 101u, 102u}) NewGraphicEffect(BurstAt(g, 2), nullptr, nullptr);
  EXPECT_TRUE(LiveEffects().empty()) << "recorded, not shown";
  HandleSequenceValue(2);
  EXPECT_FALSE(IsRecordingSequence());
  std::vector<uint32_t> played;
  // Three bursts of 2 ticks over 2 rounds need about 12 ticks, so the cap of 40 only ends the loop
  // if the sequence stalls.
  for (int i = 0; i < 40 && effect_sequences::LiveCount() > 0; ++i) {
    CMissileGump* e = OnlyEffect();
    ASSERT_NE(e, nullptr) << "one command plays at a time";
    // The count equals the full duration only before the first tick, so each burst is noted once
    // per round although the loop sees it on both its ticks.
    if (e->ticksLeft == 2) played.push_back(e->firstGraphic);  // a fresh one
    Tick();
  }
  EXPECT_EQ(played, (std::vector<uint32_t>{100, 101, 102, 100, 101, 102}));
  EXPECT_EQ(effect_sequences::LiveCount(), 0u) << "deleted after its last round";
  EXPECT_TRUE(LiveEffects().empty());
}

TEST_F(Sequences, ASoundPlaysAndTheNextCommandStartsInTheSameCall) {
  HandleSequenceValue(0);
  RecordSequenceCommand(SoundCommand(77));
  NewHuedEffect(BurstAt(103, 5), nullptr, nullptr);
  HandleSequenceValue(1);
  EXPECT_EQ(said_, std::vector<std::string>{"sound 77 at 1000,1001,0"});
  EXPECT_EQ(Playing(), 103u);
}

TEST_F(Sequences, CommandsOfAMobileThatIsGoneAreSkippedAndABurstAtAPlaceIsNot) {
  CMobile* m = MakeMobile(worldtest::Mob(5), 1000, 1000);
  HandleSequenceValue(0);
  // Three commands depend on the mobile in different ways: as the source of an effect, as the one
  // animated, and as the target of a flight.
  EffectRequest onMobile = BurstAt(effect_art::kLoopingBurst, 5);
  onMobile.kind = effect_kind::kOnMobile;
  NewGraphicEffect(onMobile, m, nullptr);
  m->Animate(3, 5, 0, 1, 0, 0);
  EffectRequest flight = BurstAt(effect_art::kMissile, 0);
  flight.kind = effect_kind::kMoving;
  NewGraphicEffect(flight, nullptr, m);
  // A burst at a place whose packet also named the mobile as its source: it uses no mobile.
  NewGraphicEffect(BurstAt(104, 5), m, nullptr);
  EXPECT_EQ(m->animating, 0) << "the animation was recorded";
  // The release comes between recording and replay, so the stored references must be found dead
  // when their commands come up.
  m->Release();
  HandleSequenceValue(1);
  EXPECT_EQ(Playing(), 104u) << "the mobile's commands were skipped; the burst at the place plays";
  Tick(5);
  EXPECT_TRUE(LiveEffects().empty());
  EXPECT_EQ(effect_sequences::LiveCount(), 0u) << "ended after the burst";
}

TEST_F(Sequences, AMobileAtTheSameAddressWithAnotherSerialIsNotTheOneRecorded) {
  CMobile* m = MakeMobile(worldtest::Mob(5), 1000, 1000);
  MobileRef ref = RefOf(m);
  EXPECT_EQ(Resolve(ref), m);
  // The pointer stays valid and only the serial differs, so resolving must compare serials and not
  // just addresses.
  ref.serial = 6;  // what a pool's reuse of the memory would look like
  EXPECT_EQ(Resolve(ref), nullptr);
  HandleSequenceValue(0);
  SequenceCommand c;
  c.type = SequenceCommandType::Animation;
  c.source = ref;
  c.frameCount = 3;
  c.repeatCount = 1;
  RecordSequenceCommand(c);
  // The only command is skipped, so the sequence runs out and is deleted within this call.
  HandleSequenceValue(1);
  EXPECT_EQ(m->animating, 0);
  EXPECT_EQ(effect_sequences::LiveCount(), 0u);
  m->Release();
}

TEST_F(Sequences, AnEmptyRecordingIsDeletedAndMisplacedPacketsAreRefused) {
  HandleSequenceValue(0);
  CSequence* first = RecordingSequence();
  HandleSequenceValue(0);
  EXPECT_EQ(RecordingSequence(), first) << "the first recording is kept";
  // Closing with no commands stored deletes the sequence at once; the 4 that follows finds no open
  // recording and is refused.
  HandleSequenceValue(1);
  EXPECT_EQ(effect_sequences::LiveCount(), 0u);
  HandleSequenceValue(4);
  EXPECT_EQ(said_, (std::vector<std::string>{"box already sequencing!", "box not sequencing!"}));
}

TEST_F(Sequences, AThousandSoundsPlay255TimesAndTheRecordingStopsAt1024) {
  HandleSequenceValue(0);
  for (int i = 0; i < 1000; ++i) RecordSequenceCommand(SoundCommand(static_cast<uint16_t>(i % 500)));
  // Sounds never wait, so all 1000 x 255 = 255000 of them play inside this one call, without a
  // tick.
  HandleSequenceValue(255);
  EXPECT_EQ(said_.size(), 255000u);
  EXPECT_EQ(effect_sequences::LiveCount(), 0u);
  said_.clear();
  HandleSequenceValue(0);
  // The last 76 of the 1100 exceed the limit of 1024 and are dropped; the recording stays open and
  // playable.
  for (int i = 0; i < 1100; ++i) RecordSequenceCommand(SoundCommand(1));
  EXPECT_EQ(RecordingSequence()->CommandCount(), kMaxSequenceCommands);
  HandleSequenceValue(1);
  EXPECT_EQ(said_.size(), kMaxSequenceCommands);
}

TEST_F(Sequences, AReplayedAnimationOfTheSameMobileIsSteppedAndTheSequenceEnds) {
  CMobile* m = MakeMobile(worldtest::Mob(5), 1000, 1000);
  HandleSequenceValue(0);
  m->Animate(3, 2, 0, 1, 0, 0);
  // Recording leaves the mobile idle, so this second call is stored after the first and does not
  // replace it.
  m->Animate(4, 3, 0, 1, 0, 0);
  HandleSequenceValue(2);
  EXPECT_EQ(m->animating, 1);
  EXPECT_EQ(m->animAction, 3);
  std::vector<int> actions;
  for (int i = 0; i < 60 && effect_sequences::LiveCount() > 0; ++i) {
    // Only changes of action are noted, so the frames spent in one action add a single entry.
    if (actions.empty() || actions.back() != m->animAction) actions.push_back(m->animAction);
    UpdateAnimations();
  }
  EXPECT_EQ(actions, (std::vector<int>{3, 4, 3, 4}));
  EXPECT_EQ(effect_sequences::LiveCount(), 0u) << "the sequence did not stall";
  EXPECT_EQ(m->animating, 0);
  m->Release();
}

TEST_F(Sequences, AReplayAppliesTheRecordedDirectionAndRounds) {
  CMobile* m = MakeMobile(worldtest::Mob(5), 1000, 1000);
  HandleSequenceValue(0);
  m->Animate(7, 4, 2, 3, 1, 1);
  HandleSequenceValue(1);
  EXPECT_EQ(m->animAction, 7);
  EXPECT_EQ(m->animFrameCount, 4);
  EXPECT_EQ(m->animDelay, 2);
  EXPECT_EQ(m->animRepeatCount, 3);
  EXPECT_EQ(m->animReverse, 1);
  // Played in reverse, the animation starts on its last frame: 4 frames give index 3.
  EXPECT_EQ(m->animFrame, 3);
  EXPECT_EQ(m->animBounce, 1);
  m->Release();
  EXPECT_EQ(effect_sequences::LiveCount(), 0u) << "the mobile's end moved the sequence on";
}

TEST_F(Sequences, DroppingTheSequencesEndsTheRecordingAndPlaysNothingMore) {
  HandleSequenceValue(0);
  for (uint32_t g : {100u, 101u}) NewGraphicEffect(BurstAt(g, 50), nullptr, nullptr);
  HandleSequenceValue(1);
  CMissileGump* first = OnlyEffect();
  ASSERT_NE(first, nullptr);
  // Now one sequence is playing, with burst 101 still to come, and a second is recording; the drop
  // has to end both.
  HandleSequenceValue(0);
  DropAllSequences();
  EXPECT_FALSE(IsRecordingSequence());
  EXPECT_EQ(effect_sequences::LiveCount(), 0u);
  EXPECT_EQ(first->sequence, nullptr);
  // The burst outlives the drop, with its link to the sequence cleared. The end of an effect
  // normally starts the next command, so deleting it here shows that 101 does not follow.
  delete first;
  EXPECT_TRUE(LiveEffects().empty()) << "the dropped sequence started nothing more";
}

TEST_F(Sequences, TheDragFlightsAreNeverRecorded) {
  HandleSequenceValue(0);
  NewDragEffectLocToLoc(effect_art::kMissile, {1000, 1000, 0}, {1003, 1000, 0}, 5, true, false);
  // The flight is live at once although a recording is open.
  EXPECT_EQ(LiveEffects().size(), 1u);
  EXPECT_EQ(RecordingSequence()->CommandCount(), 0u);
}

}  // namespace
