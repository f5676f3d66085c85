// The periodic timer's rest: a resting timer is not called until it is woken, a woken one calls at
// once, and a rest asked for by a call during which the timer was woken is not taken.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/backend.h"
#include "platform/periodic_timer.h"

namespace {

// Headless: the tests fire the timers themselves.
TEST(PeriodicTimer, ARestingTimerIsNotCalledUntilWoken) {
  platform::SelectBackend(platform::BackendKind::Headless);
  int calls = 0;
  const unsigned id = platform::StartPeriodicTimer(25, 7, [&](unsigned, unsigned user) {
    EXPECT_EQ(user, 7u);
    ++calls;
  });
  ASSERT_NE(id, 0u);
  platform::FirePeriodicTimersForTests();
  EXPECT_EQ(calls, 1);
  platform::RestPeriodicTimer(id);
  EXPECT_TRUE(platform::PeriodicTimerResting(id));
  platform::FirePeriodicTimersForTests();
  EXPECT_EQ(calls, 1) << "resting";
  platform::WakePeriodicTimer(id);
  EXPECT_FALSE(platform::PeriodicTimerResting(id));
  platform::FirePeriodicTimersForTests();
  EXPECT_EQ(calls, 2);
  platform::StopPeriodicTimer(id);
  platform::RestPeriodicTimer(id);  // a stopped timer: nothing happens
  platform::WakePeriodicTimer(id);
  EXPECT_FALSE(platform::PeriodicTimerResting(id));
}

TEST(PeriodicTimer, ARestAskedForByACallThatWasWokenIsNotTaken) {
  platform::SelectBackend(platform::BackendKind::Headless);
  unsigned id = 0;
  bool wakeDuringCall = true;
  id = platform::StartPeriodicTimer(25, 1, [&](unsigned, unsigned) {
    // The pointer moved (and woke the timer) while this call looked at it; then the call asks to rest.
    if (wakeDuringCall) platform::WakePeriodicTimer(id);
    platform::RestPeriodicTimer(id);
  });
  platform::FirePeriodicTimersForTests();
  EXPECT_FALSE(platform::PeriodicTimerResting(id)) << "the wake came after what the call looked at";
  wakeDuringCall = false;
  platform::FirePeriodicTimersForTests();
  EXPECT_TRUE(platform::PeriodicTimerResting(id));
  platform::StopPeriodicTimer(id);
}

// The real backend runs the timer on its own thread: at rest it makes no calls, and woken it calls
// at once rather than a period later (the period here is a minute).
TEST(PeriodicTimer, OnItsThreadAWokenTimerCallsAtOnce) {
  platform::SelectBackend(platform::BackendKind::Real);
  std::atomic<int> calls{0};
  const unsigned id = platform::StartPeriodicTimer(60000, 1, [&](unsigned, unsigned) { ++calls; });
  ASSERT_NE(id, 0u);
  platform::RestPeriodicTimer(id);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls.load(), 0);
  platform::WakePeriodicTimer(id);
  for (int i = 0; i < 2000 && calls.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(calls.load(), 1) << "one call at once after the wake, the next a period later";
  platform::RestPeriodicTimer(id);
  platform::StopPeriodicTimer(id);
  EXPECT_FALSE(platform::PeriodicTimerRunning(id));
  platform::SelectBackend(platform::BackendKind::Headless);
}

}  // namespace
