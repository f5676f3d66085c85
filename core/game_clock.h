#pragma once
// The game's clocks as every layer reads them: the tick count and wall-clock time sampled at the
// start of each game tick, and the game clock the server sets (one game minute is 20 real
// seconds). Also the cursor-timer busy flag: music and sound device calls hold it, and the 25 ms
// cursor timer skips a run while it is held.
#include <cstdint>

// The tick source and wall-clock seconds as the current game tick saw them.
uint32_t GetGameTickCount();
int64_t GetGameTime();
// The game tick's first step.
void SampleGameTick(uint32_t tickCount, int64_t wallSeconds);

struct GameClock {
  int hour = 0;
  int minute = 0;
  int seconds = 0;  // real seconds 0..19 within the game minute

  static GameClock& Instance();
  static void ResetForTests();
};
inline GameClock& TheGameClock() { return GameClock::Instance(); }
// One real second of the game clock.
void AdvanceGameClock();

// Countdown of the arm/disarm wait, in world steps (the world step counts it down).
int& ArmDisarmWait();

// Waits until the busy flag is free and takes it.
void AcquireCursorTimerLock();
void ReleaseCursorTimerLock();
// Takes the flag only when it is free (the cursor timer's way); true when taken.
bool TryAcquireCursorTimerLock();
