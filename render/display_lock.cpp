/*
 * Hands out one shared lock that its holding thread may take again.
 */
#include "render/display_lock.h"

std::recursive_mutex& DisplayLock() {
  static std::recursive_mutex m;
  return m;
}
