#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <time.h>

namespace platform {
namespace {

std::atomic<bool> g_fake{false};
std::atomic<uint32_t> g_fakeTick{0};
std::atomic<uint32_t> g_fakeProcess{0};

uint64_t ReadClockMs(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// Taken once at load, so that the tick count starts near 0 like a fresh system tick.
const uint64_t g_loadMonotonic = ReadClockMs(CLOCK_MONOTONIC);

}  // namespace

uint32_t SystemTickCount() {
  if (g_fake.load(std::memory_order_relaxed)) return g_fakeTick.load(std::memory_order_relaxed);
  return static_cast<uint32_t>(ReadClockMs(CLOCK_MONOTONIC) - g_loadMonotonic);
}

uint32_t ProcessClockMs() {
  if (g_fake.load(std::memory_order_relaxed)) return g_fakeProcess.load(std::memory_order_relaxed);
  // CLOCK_BOOTTIME is independent of CLOCK_MONOTONIC's slewing and counts suspend time.
  return static_cast<uint32_t>(ReadClockMs(CLOCK_BOOTTIME));
}

void UseFakeClocks(bool on) { g_fake.store(on); }
bool FakeClocksInUse() { return g_fake.load(); }

void SetFakeClocks(uint32_t tick, uint32_t process) {
  g_fakeTick.store(tick);
  g_fakeProcess.store(process);
}

void AdvanceFakeClocks(uint32_t ms) {
  g_fakeTick.fetch_add(ms);
  g_fakeProcess.fetch_add(ms);
}

void AdvanceFakeTickOnly(int32_t ms) { g_fakeTick.fetch_add(static_cast<uint32_t>(ms)); }

void SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace platform
