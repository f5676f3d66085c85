#include "net/speech_queue.h"

void UpdateSpeechQueue() {}

int32_t& SpeechBudget() {
  static int32_t budget = 0;
  return budget;
}
uint32_t& SpeechBudgetLastDrain() {
  static uint32_t t = 0;
  return t;
}
