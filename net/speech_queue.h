#pragma once
// The speech throttle: typed speech goes out while the budget (characters sent recently) is below
// the spam limit ("SpamLimit", characters a second, at least 1); beyond it the line waits in a
// first-in first-out queue, with the message "[Spam detected, speech queued for N seconds]", and
// goes out whole as the budget drains. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

// The spam limit in force: "SpamLimit", 1 when it is set below 1.
int32_t SpamLimit();
// The speech budget drained by the world step (units; never below 0).
int32_t& SpeechBudget();
uint32_t& SpeechBudgetLastDrain();
// Lowers the budget by what the time since the last drain took off, at the spam limit's rate.
void DrainSpeechBudget(uint32_t now);

bool SpeechBudgetAllows();
void ChargeSpeechBudget(int32_t characters);

// Sends the text as speech of the type when the budget allows (and charges it), else reports and
// queues it. The 8-bit text is widened byte by byte.
void SendAsciiSpeechThrottled(const char* text, int32_t length, int32_t type);
void SendUnicodeSpeechThrottled(const char16_t* text, int32_t length, int32_t type);
// Widens the text and sends it at once, outside the throttle.
void SendAsciiAsUnicodeSpeech(const char* text, int32_t length, int32_t type);

// Sends queued lines, oldest first, while the budget allows.
void UpdateSpeechQueue();
std::size_t SpeechQueueLength();

namespace speech_queue {
void ResetForTests();
}  // namespace speech_queue
