#pragma once
// The program's two independent millisecond clocks.
//  - SystemTickCount: milliseconds since the program was loaded (wraps at 2^32), the "tick count".
//  - ProcessClockMs: a second, independent monotonic clock in milliseconds; the tick source falls
//    back to it when the two drift apart.
// The headless backend can replace both with fake clocks that only move when a test says so.
#include <cstdint>

namespace platform {

uint32_t SystemTickCount();
uint32_t ProcessClockMs();

// Fake clocks for tests. While enabled, both clocks return their fake values.
void UseFakeClocks(bool on);
bool FakeClocksInUse();
void SetFakeClocks(uint32_t tick, uint32_t process);
// Advances both fake clocks by the same amount (no drift).
void AdvanceFakeClocks(uint32_t ms);
// Advances only the tick count (to make the two clocks drift apart).
void AdvanceFakeTickOnly(int32_t ms);

// Sleeps the calling thread (a real sleep even with fake clocks).
void SleepMs(uint32_t ms);

}  // namespace platform
