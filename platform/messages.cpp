/*
 * Holds the program's one message queue and the hooks around it. Posts append under a mutex and
 * wake a sleeping main loop; peeking first runs the native or headless event pump, then takes from
 * the front, so messages leave in the order they were posted. Dispatch and accelerator translation
 * just call the installed function.
 */
#include "platform/messages.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"

namespace platform {
namespace {

struct Queue {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<Message> messages;
  NativeEventWait nativeWait = nullptr;
  NativeEventWake nativeWake = nullptr;
  bool inNativeWait = false;  // the main thread sleeps in nativeWait: a post must wake it
};
Queue& Q() {
  static Queue q;
  return q;
}
WindowProc& Proc() {
  static WindowProc p;
  return p;
}
NativeEventPump& Pump() {
  static NativeEventPump p;
  return p;
}

// Must run without the queue's mutex held: a pump delivers its events through PostMessage, which
// takes that mutex.
void PumpNative() {
  if (IsHeadless())
    headless::PumpTimedEvents();
  else if (Pump())
    Pump()();
}

}  // namespace

// The wake function is copied under the lock but called after it is released, so the woken thread
// does not run straight into a held mutex.
void PostMessage(const Message& m) {
  NativeEventWake wake = nullptr;
  {
    std::lock_guard<std::mutex> g(Q().mutex);
    Q().messages.push_back(m);
    // One wake per wait is enough.
    if (Q().inNativeWait) wake = Q().nativeWake;
    Q().inNativeWait = false;
  }
  Q().posted.notify_one();
  if (wake) wake();
}

void PostQuitMessage(int code) {
  Message m;
  m.message = WM_QUIT;
  // Widened through a signed type so that a negative code survives: -1 becomes all ones and casts
  // back to -1.
  m.wParam = static_cast<uint64_t>(static_cast<int64_t>(code));
  PostMessage(m);
}

bool PeekMessage(Message& out) {
  PumpNative();
  std::lock_guard<std::mutex> g(Q().mutex);
  if (Q().messages.empty()) return false;
  out = Q().messages.front();
  Q().messages.pop_front();
  return true;
}

// Looks at the front message alone; a match further back stays queued, so order is kept.
bool PeekMessageOfType(uint32_t message, Message& out) {
  PumpNative();
  std::lock_guard<std::mutex> g(Q().mutex);
  if (Q().messages.empty() || Q().messages.front().message != message) return false;
  out = Q().messages.front();
  Q().messages.pop_front();
  return true;
}

void WaitForMessage(uint32_t ms) {
  if (IsHeadless() && FakeClocksInUse()) {
    std::lock_guard<std::mutex> g(Q().mutex);
    if (Q().messages.empty()) AdvanceFakeClocks(ms);
    return;
  }
  // The empty check and the setting of inNativeWait happen under one lock, so a post either is
  // seen here or sees the flag and calls the wake function.
  std::unique_lock<std::mutex> lock(Q().mutex);
  if (!Q().messages.empty()) return;
  if (NativeEventWait wait = Q().nativeWait) {
    // Sleeps until a native event comes, a post wakes it, or the time is up.
    Q().inNativeWait = true;
    lock.unlock();
    wait(ms);
    lock.lock();
    Q().inNativeWait = false;
    return;
  }
  // This can also end with nothing posted, so the caller has to peek again to learn what happened.
  Q().posted.wait_for(lock, std::chrono::milliseconds(ms));
}

std::size_t PendingMessageCount() {
  std::lock_guard<std::mutex> g(Q().mutex);
  return Q().messages.size();
}

void ClearMessageQueueForTests() {
  std::lock_guard<std::mutex> g(Q().mutex);
  Q().messages.clear();
}

namespace {
AcceleratorTranslator& Accel() {
  static AcceleratorTranslator a;
  return a;
}
}  // namespace

void SetAcceleratorTranslator(AcceleratorTranslator t) { Accel() = std::move(t); }
bool TranslateAccelerator(const Message& m) { return Accel() ? Accel()(m) : false; }

void SetWindowProc(WindowProc proc) { Proc() = std::move(proc); }

int64_t DispatchMessage(const Message& m) {
  if (Proc()) return Proc()(m);
  // Without a window procedure the message is dropped with result 0.
  return 0;
}

void SetNativeEventPump(NativeEventPump pump) { Pump() = std::move(pump); }

void SetNativeEventWait(NativeEventWait wait, NativeEventWake wake) {
  std::lock_guard<std::mutex> g(Q().mutex);
  Q().nativeWait = wait;
  Q().nativeWake = wake;
}

}  // namespace platform
