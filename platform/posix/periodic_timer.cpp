/*
 * Calls a callback at a fixed period, with one thread per timer, until the timer is stopped; in
 * headless mode no thread is made and FirePeriodicTimersForTests makes the calls. The registry
 * mutex guards the table and the id counter, and each timer's own mutex guards its stop, rest and
 * wake flags. Callbacks run with neither lock held, so they can rest or wake their own timer.
 */
#include "platform/periodic_timer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/backend.h"

namespace platform {
namespace {

struct Timer {
  unsigned id = 0;
  uint32_t period = 25;
  unsigned user = 0;
  TimerCallback callback;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  bool resting = false;
  // Set by a wake and cleared just before each call. RestPeriodicTimer does nothing while it is
  // set, so a wake that arrives during a callback is not lost to a rest that the callback then
  // asks for.
  bool wokenDuringCall = false;
};

struct Registry {
  std::mutex mutex;
  std::map<unsigned, std::shared_ptr<Timer>> timers;
  unsigned nextId = 1;
};
// Never destroyed: a timer still running when the process ends (an exit path that skipped its
// stop) must not have its joinable thread destroyed by static destruction, which would terminate.
Registry& R() {
  static Registry* r = new Registry;
  return *r;
}

void Run(Timer* t) {
  auto next = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> lock(t->mutex);
  while (!t->stop) {
    if (t->resting) {
      t->wake.wait(lock, [t] { return t->stop || !t->resting; });
      if (t->stop) break;
      // Woken: the next call comes at once.
      next = std::chrono::steady_clock::now() - std::chrono::milliseconds(t->period);
    }
    // Counting from the last due time avoids drift: with period 25, calls fall due at 25, 50 and
    // 75 ms even if each takes 10 ms.
    next += std::chrono::milliseconds(t->period);
    // True means a stop or rest is pending, which the top of the loop handles; false means the
    // period has run out.
    if (t->wake.wait_until(lock, next, [t] { return t->stop || t->resting; })) continue;
    t->wokenDuringCall = false;
    lock.unlock();
    t->callback(t->id, t->user);
    lock.lock();
  }
}

std::shared_ptr<Timer> Find(unsigned id) {
  std::lock_guard<std::mutex> g(R().mutex);
  auto it = R().timers.find(id);
  return it == R().timers.end() ? nullptr : it->second;
}

}  // namespace

unsigned StartPeriodicTimer(uint32_t periodMs, unsigned userValue, TimerCallback callback) {
  if (!callback || periodMs == 0) return 0;
  auto t = std::make_shared<Timer>();
  t->period = periodMs;
  t->user = userValue;
  t->callback = std::move(callback);
  {
    std::lock_guard<std::mutex> g(R().mutex);
    t->id = R().nextId++;
    // 0 is the failure result of StartPeriodicTimer, so the counter skips it when it wraps.
    if (R().nextId == 0) R().nextId = 1;
    R().timers[t->id] = t;
  }
  if (!IsHeadless()) t->thread = std::thread(Run, t.get());
  return t->id;
}

void StopPeriodicTimer(unsigned id) {
  std::shared_ptr<Timer> t;
  {
    std::lock_guard<std::mutex> g(R().mutex);
    auto it = R().timers.find(id);
    if (it == R().timers.end()) return;
    t = it->second;
    R().timers.erase(it);
  }
  {
    std::lock_guard<std::mutex> g(t->mutex);
    t->stop = true;
  }
  t->wake.notify_all();
  // For a caller on another thread, the join means that no callback is still running once this
  // returns.
  if (t->thread.joinable() && t->thread.get_id() != std::this_thread::get_id()) t->thread.join();
  if (t->thread.joinable()) t->thread.detach();
}

void RestPeriodicTimer(unsigned id) {
  if (std::shared_ptr<Timer> t = Find(id)) {
    std::lock_guard<std::mutex> g(t->mutex);
    if (!t->wokenDuringCall) t->resting = true;
  }
}

void WakePeriodicTimer(unsigned id) {
  if (std::shared_ptr<Timer> t = Find(id)) {
    {
      std::lock_guard<std::mutex> g(t->mutex);
      t->wokenDuringCall = true;
      if (!t->resting) return;
      t->resting = false;
    }
    t->wake.notify_all();
  }
}

bool PeriodicTimerResting(unsigned id) {
  std::shared_ptr<Timer> t = Find(id);
  if (!t) return false;
  std::lock_guard<std::mutex> g(t->mutex);
  return t->resting;
}

bool PeriodicTimerRunning(unsigned id) {
  std::lock_guard<std::mutex> g(R().mutex);
  return R().timers.count(id) != 0;
}

void FirePeriodicTimersForTests() {
  std::map<unsigned, std::shared_ptr<Timer>> copy;
  {
    std::lock_guard<std::mutex> g(R().mutex);
    copy = R().timers;
  }
  for (auto& [id, t] : copy) {
    {
      std::lock_guard<std::mutex> g(t->mutex);
      if (t->resting) continue;
      t->wokenDuringCall = false;
    }
    t->callback(id, t->user);
  }
}

}  // namespace platform
