#pragma once
// Translation of SDL events into the window messages of the program's window procedure.
namespace platform::sdl {

// Drains SDL's event queue into the message queue.
void PumpSdlEvents();

}  // namespace platform::sdl
