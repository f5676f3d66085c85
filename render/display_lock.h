#pragma once
// The display lock: serialises presenting the back buffer, the display-mode switches, drawing the
// software cursor and stopping the cursor timer.
#include <mutex>

std::recursive_mutex& DisplayLock();
