#pragma once
// Translation of SDL events into the window messages of the program's window procedure, and the
// wait for them.
#include <cstdint>

namespace platform::sdl {

// Drains SDL's event queue into the message queue.
void PumpSdlEvents();
// Sleeps up to ms until an SDL event is pending (the events stay queued for PumpSdlEvents).
void WaitForSdlEvent(uint32_t ms);
// Ends a WaitForSdlEvent from any thread.
void WakeSdlEventWait();

}  // namespace platform::sdl
