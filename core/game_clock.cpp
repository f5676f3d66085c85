/*
 * Keeps the sampled tick values, the game clock and the cursor-timer flag as process-wide state.
 * Samples change only in SampleGameTick and the test reset, so readers within a tick agree. The
 * flag has a mutex; the rest is unlocked.
 */
#include "core/game_clock.h"

#include <mutex>

#include "platform/clock.h"

namespace {

struct Samples {
  uint32_t tickCount = 0;
  int64_t wallSeconds = 0;
};
Samples g_samples;
int g_armDisarmWait = 0;

std::mutex& BusyMutex() {
  static std::mutex m;
  return m;
}
bool g_cursorTimerBusy = false;

}  // namespace

uint32_t GetGameTickCount() { return g_samples.tickCount; }
int64_t GetGameTime() { return g_samples.wallSeconds; }
int& ArmDisarmWait() { return g_armDisarmWait; }
void SampleGameTick(uint32_t tickCount, int64_t wallSeconds) { g_samples = {tickCount, wallSeconds}; }

GameClock& GameClock::Instance() {
  static GameClock clock;
  return clock;
}

void GameClock::ResetForTests() {
  Instance() = GameClock{};
  g_samples = Samples{};
  g_armDisarmWait = 0;
  std::lock_guard<std::mutex> g(BusyMutex());
  g_cursorTimerBusy = false;
}

void AdvanceGameClock() {
  GameClock& c = GameClock::Instance();
  // Twenty calls make one game minute: 23:59 with seconds at 19 becomes 0:00 with seconds at 0.
  if (++c.seconds >= 20) {
    c.seconds = 0;
    if (++c.minute >= 60) {
      c.minute = 0;
      if (++c.hour >= 24) c.hour = 0;
    }
  }
}

void AcquireCursorTimerLock() {
  while (!TryAcquireCursorTimerLock()) platform::SleepMs(1);
}

bool TryAcquireCursorTimerLock() {
  // The mutex covers just the test and the set, so a long hold of the flag does not block this
  // call.
  std::lock_guard<std::mutex> g(BusyMutex());
  if (g_cursorTimerBusy) return false;
  g_cursorTimerBusy = true;
  return true;
}

void ReleaseCursorTimerLock() {
  std::lock_guard<std::mutex> g(BusyMutex());
  g_cursorTimerBusy = false;
}
