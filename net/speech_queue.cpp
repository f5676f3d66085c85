/*
 * Typed lines are charged to a budget that time drains. The two throttled senders test the budget:
 * below the limit they send and then charge, otherwise they report the wait and store a copy.
 * UpdateSpeechQueue feeds stored lines back through the same senders, so waiting lines are charged
 * when they go out, not when they are typed. Budget, drain time and queue share one State, and
 * DrainSpeechBudget has to run for the queue to move again.
 */
#include "net/speech_queue.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "core/config.h"
#include "core/system_message.h"
#include "net/unicode_speech.h"

namespace {

struct SpeechQueueEntry {
  // Tells which string holds the line: wide when true, narrow when false. The other stays empty.
  bool unicode = false;
  std::u16string wide;
  std::string narrow;
  int32_t length = 0;
  int32_t type = 0;
};

struct State {
  int32_t budget = 0;
  uint32_t lastDrain = 0;
  std::deque<SpeechQueueEntry> queue;
};
State& S() {
  static State s;
  return s;
}

template <typename Char>
int32_t Count(const Char* text) {
  int32_t n = 0;
  while (text && text[n] && n < INT32_MAX) ++n;
  return n;
}

std::u16string Widen(const char* text) {
  std::u16string w;
  // The cast keeps bytes from 0x80 up from being sign-extended: 0xE9 becomes 0x00E9, not 0xFFE9.
  for (const char* p = text ? text : ""; *p; ++p) w.push_back(static_cast<unsigned char>(*p));
  return w;
}

// "[Spam detected, speech queued for N seconds]": N from what waits, before the new line joins it.
void ReportSpeechQueued() {
  int64_t waiting = 0;
  for (const SpeechQueueEntry& e : S().queue)
    waiting += e.unicode ? Count(e.wide.c_str()) : Count(e.narrow.c_str());
  const int64_t limit = SpamLimit();
  // Whole seconds, rounded down: with limit 10, budget 25 and 15 characters waiting, (25 + 15 -
  // 10) / 10 gives 3.
  const int64_t seconds = (S().budget + waiting - limit) / limit;
  char text[96];
  std::snprintf(text, sizeof text, "[Spam detected, speech queued for %lld seconds]", static_cast<long long>(seconds));
  ShowSystemMessage(0, 3, text);
}

}  // namespace

int32_t SpamLimit() { return std::max<int32_t>(Config().spamLimit, 1); }
int32_t& SpeechBudget() { return S().budget; }
uint32_t& SpeechBudgetLastDrain() { return S().lastDrain; }

void DrainSpeechBudget(uint32_t now) {
  // Unsigned subtraction keeps the elapsed milliseconds right when the clock wraps past 32 bits.
  // At limit 50, 200 ms take off 10.
  const uint64_t drained = static_cast<uint64_t>(now - S().lastDrain) * static_cast<uint64_t>(SpamLimit()) / 1000u;
  const int64_t budget = static_cast<int64_t>(S().budget) - static_cast<int64_t>(std::min<uint64_t>(drained, INT32_MAX));
  S().budget = budget < 0 ? 0 : static_cast<int32_t>(budget);
  S().lastDrain = now;
}

bool SpeechBudgetAllows() { return S().budget < SpamLimit(); }

void ChargeSpeechBudget(int32_t characters) {
  // The sum is made in 64 bits and capped, so a huge charge cannot turn the budget negative and
  // open the throttle.
  const int64_t b = static_cast<int64_t>(S().budget) + std::max(characters, 0);
  S().budget = static_cast<int32_t>(std::min<int64_t>(b, INT32_MAX));
}

void SendUnicodeSpeechThrottled(const char16_t* text, int32_t length, int32_t type) {
  const int32_t cost = Count(text);
  if (SpeechBudgetAllows()) {
    SendUnicodeSpeech(text, length, type);
    ChargeSpeechBudget(cost);
    return;
  }
  ReportSpeechQueued();
  SpeechQueueEntry e;
  e.unicode = true;
  // The queue owns its copy, since the line is sent after this call has returned.
  e.wide = text ? text : u"";
  e.length = length;
  e.type = type;
  S().queue.push_back(std::move(e));
}

void SendAsciiSpeechThrottled(const char* text, int32_t length, int32_t type) {
  const int32_t cost = Count(text);
  if (SpeechBudgetAllows()) {
    const std::u16string wide = Widen(text);
    SendUnicodeSpeech(wide.c_str(), length, type);
    ChargeSpeechBudget(cost);
    return;
  }
  ReportSpeechQueued();
  SpeechQueueEntry e;
  e.narrow = text ? text : "";
  e.length = length;
  e.type = type;
  S().queue.push_back(std::move(e));
}

void SendAsciiAsUnicodeSpeech(const char* text, int32_t length, int32_t type) {
  const std::u16string wide = Widen(text);
  SendUnicodeSpeech(wide.c_str(), length, type);
}

void UpdateSpeechQueue() {
  while (!S().queue.empty() && SpeechBudgetAllows()) {
    // The entry leaves the queue before it is sent. The loop has just checked the budget, so the
    // sender sends it rather than putting it at the back.
    SpeechQueueEntry e = std::move(S().queue.front());
    S().queue.pop_front();
    if (e.unicode)
      SendUnicodeSpeechThrottled(e.wide.c_str(), e.length, e.type);
    else
      SendAsciiSpeechThrottled(e.narrow.c_str(), e.length, e.type);
  }
}

std::size_t SpeechQueueLength() { return S().queue.size(); }

void speech_queue::ResetForTests() { S() = State{}; }
