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

// Headless tests: runs every started timer's callback once on the calling thread.
void FirePeriodicTimersForTests();

}  // namespace platform
