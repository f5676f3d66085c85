// The tick source's drift switch and wrap, the game-tick schedule and the game tick's steps,
// all on the fake clocks.
#include <gtest/gtest.h>

#include <vector>

#include "app/main_loop.h"
#include "app/wiring.h"
#include "core/app.h"
#include "core/config.h"
#include "core/tick_source.h"
#include "net/speech_queue.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "tests/support/test_env.h"

namespace {

struct StepLog {
  std::vector<uint32_t> ticks, drawless, gump, world, seconds;
};

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    platform::UseFakeClocks(true);
    platform::SetFakeClocks(100000, 500000);
    InitTickSource();
    game_tick::ResetForTests();
    config_settings::ResetForTests();
    InstallProgramWiring();
    SetGameStepObserverForTests([this](GameStep step, uint32_t now) {
      switch (step) {
        case GameStep::Tick: log_.ticks.push_back(now); break;
        case GameStep::DrawlessTick: log_.drawless.push_back(now); break;
        case GameStep::Gump: log_.gump.push_back(now); break;
        case GameStep::World: log_.world.push_back(now); break;
        case GameStep::Second: log_.seconds.push_back(now); break;
        case GameStep::Frame: break;
      }
    });
  }
  void TearDown() override {
    SetGameStepObserverForTests(nullptr);
    platform::UseFakeClocks(false);
  }
  void SetNow(uint32_t tick) { platform::SetFakeClocks(tick, tick + 400000); }
  void Pass() {
    int code = 0;
    ASSERT_TRUE(MainLoopPass(&code));
  }
  StepLog log_;
};

struct ScheduleCase {
  uint32_t lateBy;
  bool frameSkipping;
  std::size_t ticks;
  std::size_t drawless;
  uint32_t pointAfter;  // relative to the old point
};

TEST_F(MainLoopTest, GameTickScheduleCatchesUpWithAtMostTwoTicks) {
  const ScheduleCase cases[] = {
      {49, false, 0, 0, 0},   {50, false, 1, 0, 50},   {99, false, 1, 0, 50},
      {100, false, 1, 0, 100}, {100, true, 1, 1, 100}, {5000, true, 1, 1, 5000},
  };
  for (const ScheduleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "late by " << c.lateBy << " skipping " << c.frameSkipping);
    log_ = StepLog{};
    game_tick::ResetForTests();
    Config().frameSkipping = c.frameSkipping;
    const uint32_t point = 200000;
    GameTickSchedulePoint() = point;
    SetNow(point + c.lateBy);
    Pass();
    EXPECT_EQ(log_.ticks.size(), c.ticks);
    EXPECT_EQ(log_.drawless.size(), c.drawless);
    EXPECT_EQ(GameTickSchedulePoint() - point, c.pointAfter);
  }
}

TEST_F(MainLoopTest, ScheduleSurvivesTheTickCountWrap) {
  GameTickSchedulePoint() = 0xFFFFFFF0u;
  SetNow(0x00000020u);  // 48 ms later, across 2^32
  Pass();
  EXPECT_TRUE(log_.ticks.empty());
  SetNow(0x00000022u);  // exactly one interval
  Pass();
  EXPECT_EQ(log_.ticks.size(), 1u);
  EXPECT_EQ(GameTickSchedulePoint(), 0x00000022u);
}

TEST_F(MainLoopTest, TwoTicks40MsApartRunTheGumpStepTwiceAndTheWorldStepOnce) {
  SetNow(300000);
  GameTick(false);
  SetNow(300040);
  GameTick(false);
  EXPECT_EQ(log_.gump.size(), 2u);
  EXPECT_EQ(log_.world.size(), 1u);
}

TEST_F(MainLoopTest, GameClockRollsOverAtMidnight) {
  TheGameClock() = GameClock{23, 59, 19};
  AdvanceGameClock();
  EXPECT_EQ(TheGameClock().hour, 0);
  EXPECT_EQ(TheGameClock().minute, 0);
  EXPECT_EQ(TheGameClock().seconds, 0);
  // One second of game ticks advances the third field once.
  TheGameClock() = GameClock{};
  for (uint32_t t = 0; t <= 1000; t += 50) {
    SetNow(400000 + t);
    GameTick(false);
  }
  EXPECT_EQ(log_.seconds.size(), 2u);  // the first tick, and the one a second later
  EXPECT_EQ(TheGameClock().seconds, 2);
}

TEST_F(MainLoopTest, SpeechBudgetDrainsButNeverGoesNegative) {
  Config().spamLimit = 30;
  SpeechBudget() = 10;
  SpeechBudgetLastDrain() = 500000;
  SetNow(500000 + 200);  // 200 ms at 30 a second drains 6
  GameTick(false);
  EXPECT_EQ(SpeechBudget(), 4);
  SetNow(500000 + 200 + 10000);
  GameTick(false);
  EXPECT_EQ(SpeechBudget(), 0);
}

TEST_F(MainLoopTest, DrawlessTickSkipsOnlyTheFrame) {
  int frames = 0;
  SetGameStepObserverForTests([&](GameStep step, uint32_t) { frames += step == GameStep::Frame; });
  SetNow(600000);
  GameTick(true);
  EXPECT_EQ(frames, 0);
  SetNow(600100);
  GameTick(false);
  EXPECT_EQ(frames, 1);
}

TEST_F(MainLoopTest, IdleLoopSleepsUntilEachTickAndKeepsEveryStepOnSchedule) {
  // Ten seconds of an idle client: a pass with nothing to do sleeps (in fake time) until the next
  // tick is due.
  const uint32_t start = 700000;
  SetNow(start);
  GameTickSchedulePoint() = start;
  std::size_t passes = 0;
  while (platform::SystemTickCount() - start < 10000) {
    Pass();
    ++passes;
  }
  ASSERT_GE(log_.ticks.size(), 199u);
  EXPECT_LE(passes, 2 * log_.ticks.size() + 2) << "one pass runs the tick, one sleeps until the next";
  uint32_t due = start + 50;
  for (uint32_t t : log_.ticks) {
    EXPECT_LE(t - due, 2u) << "game tick late at " << t - start;
    due += 50;
  }
  // The 33 ms step is due at every 50 ms tick, the world step at every other one.
  EXPECT_EQ(log_.gump.size(), log_.ticks.size());
  for (std::size_t i = 1; i < log_.world.size(); ++i) EXPECT_LE(log_.world[i] - log_.world[i - 1], 100u + 2u);
  EXPECT_TRUE(log_.drawless.empty());
}

struct DriftCase {
  int32_t drift;
  bool switched;
};

TEST_F(MainLoopTest, TickSourceSwitchesToTheProcessClockOnlyBeyond300MsOfDrift) {
  for (DriftCase c : {DriftCase{300, false}, DriftCase{-300, false}, DriftCase{301, true}, DriftCase{-301, true}}) {
    SCOPED_TRACE(c.drift);
    platform::SetFakeClocks(1000, 9000);
    InitTickSource();
    const uint32_t windowStartTick = 1000;
    for (int pass = 0; pass < 99; ++pass) CheckTickSourceDrift();
    platform::AdvanceFakeClocks(5000);
    platform::AdvanceFakeTickOnly(-c.drift);  // the process clock ran drift ms more than the tick count
    CheckTickSourceDrift();                   // the 100th pass compares
    EXPECT_EQ(TickMonitor().usingClock, c.switched);
    if (c.switched) {
      // The clock-based source continues from the tick count at the start of the window.
      EXPECT_EQ(TickSource(), windowStartTick + 5000u);
      // Back within 300 ms over the next window: the system tick count again.
      for (int pass = 0; pass < 99; ++pass) CheckTickSourceDrift();
      platform::AdvanceFakeClocks(1000);
      CheckTickSourceDrift();
      EXPECT_FALSE(TickMonitor().usingClock);
    }
  }
}

}  // namespace
