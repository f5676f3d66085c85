#pragma once
// A periodic timer on its own thread (the 25 ms cursor timer). The callback runs on the timer's
// thread with the timer's id and user value; it must only touch shared state under locks. The
// headless backend runs no thread: tests fire the timers themselves.
#include <cstdint>
#include <functional>

namespace platform {

using TimerCallback = std::function<void(unsigned id, unsigned userValue)>;

// Starts a timer; answers its id (never 0), or 0 when it cannot start.
unsigned StartPeriodicTimer(uint32_t periodMs, unsigned userValue, TimerCallback callback);
// Stops it and waits until its callback has returned.
void StopPeriodicTimer(unsigned id);
bool PeriodicTimerRunning(unsigned id);
// A timer with nothing to do can rest: RestPeriodicTimer stops its calls until WakePeriodicTimer,
// after which it calls at once and then every period again. A rest asked for from a call during
// which the timer was woken is not taken (the wake came after what that call looked at).
void RestPeriodicTimer(unsigned id);
void WakePeriodicTimer(unsigned id);
bool PeriodicTimerResting(unsigned id);

// Headless tests: runs every started timer's callback once on the calling thread (a resting one
// is not called).
void FirePeriodicTimersForTests();

}  // namespace platform
