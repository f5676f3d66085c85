#pragma once
// DisplayLock: serialises the display-mode switches, presenting the back buffer, drawing the
// software cursor and stopping the cursor timer.
#include <mutex>

inline std::recursive_mutex& DisplayLock() {
  static std::recursive_mutex lock;
  return lock;
}
