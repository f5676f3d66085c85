/*
 * Supplies the millisecond clock from one of two platform clocks, chosen by a shared monitor.
 * InitTickSource takes the first samples, and CheckTickSourceDrift then compares each window with
 * the samples of the last.
 */
#include "core/tick_source.h"

#include "platform/clock.h"

TickSourceMonitor& TickMonitor() {
  static TickSourceMonitor m;
  return m;
}

uint32_t ClockTickCount() {
  return platform::ProcessClockMs() + static_cast<uint32_t>(TickMonitor().clockOffset);
}

uint32_t TickSource() {
  return TickMonitor().usingClock ? ClockTickCount() : platform::SystemTickCount();
}

void InitTickSource() {
  TickSourceMonitor& m = TickMonitor();
  m = TickSourceMonitor{};
  m.lastClockSample = platform::ProcessClockMs();
  m.lastTickSample = platform::SystemTickCount();
  m.clockOffset = static_cast<int32_t>(m.lastTickSample - m.lastClockSample);
}

void CheckTickSourceDrift() {
  TickSourceMonitor& m = TickMonitor();
  if (--m.passCounter > 0) return;
  m.passCounter = 100;
  uint32_t clockNow = platform::ProcessClockMs();
  uint32_t tickNow = platform::SystemTickCount();
  // If the process clock advanced 5000 and the tick count 4600, the drift is 400 and the process
  // clock takes over.
  int32_t drift = static_cast<int32_t>((clockNow - m.lastClockSample) - (tickNow - m.lastTickSample));
  int32_t magnitude = drift < 0 ? -drift : drift;
  if (magnitude > 300) {
    if (!m.usingClock) {
      // The offset comes from the window's opening samples, before this drift arose.
      m.clockOffset = static_cast<int32_t>(m.lastTickSample - m.lastClockSample);
      m.usingClock = true;
    }
  } else if (m.usingClock) {
    m.usingClock = false;
  }
  m.lastClockSample = clockNow;
  m.lastTickSample = tickNow;
}
