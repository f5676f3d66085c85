#pragma once
// The main loop and the game tick: each pass dispatches the pending window messages, runs the
// network pass and, every game-tick interval, the game tick with its 33 ms, one-second and 76 ms steps.
#include <cstdint>
#include <functional>

#include "core/game_clock.h"

// Runs passes until the quit message; returns its code.
int RunMainLoop();
// One pass; false (with the quit code) when the quit message was seen.
bool MainLoopPass(int* quitCode);
void GameTick(bool drawless);

// The unsigned millisecond point the next game tick is measured from.
uint32_t& GameTickSchedulePoint();

// One run of the 25 ms cursor timer.
void CursorTimerProc(unsigned timerId, unsigned userValue);
unsigned& CursorTimerId();

// Tests: which step of the game tick ran, and when.
enum class GameStep { Tick, DrawlessTick, Gump, Second, World, Frame };
using GameStepObserver = std::function<void(GameStep, uint32_t now)>;
void SetGameStepObserverForTests(GameStepObserver observer);
namespace game_tick {
void ResetForTests();
}  // namespace game_tick
