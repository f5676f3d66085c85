#pragma once
// The program-wide millisecond clock. It is the system tick count, or, when that drifts more than
// 300 ms from the independent process clock over a window of 100 main-loop passes, the process
// clock plus an offset that continues from the tick count. Differences of its values are taken in
// unsigned 32-bit arithmetic, so its wrap at 2^32 is harmless.
#include <cstdint>

uint32_t TickSource();
uint32_t ClockTickCount();

// State of the drift check, owned by the main loop.
struct TickSourceMonitor {
  int passCounter = 100;
  uint32_t lastClockSample = 0;
  uint32_t lastTickSample = 0;
  int32_t clockOffset = 0;
  bool usingClock = false;
};
TickSourceMonitor& TickMonitor();

// Back to the system tick count with fresh samples (start of the main loop, tests).
void InitTickSource();
// Step 1 of every main-loop pass: every 100th pass, compare the two clocks and switch if needed.
void CheckTickSourceDrift();
