#pragma once
// Typed speech waits here and goes out as the speech budget allows.
#include <cstdint>

void UpdateSpeechQueue();
// The speech budget drained by the world step (units; never below 0).
int32_t& SpeechBudget();
uint32_t& SpeechBudgetLastDrain();
