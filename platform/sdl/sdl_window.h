#pragma once
// The SDL window behind platform/window.h, for the presentation code of the real backend.
#include <SDL.h>

namespace platform::sdl {

// The main window, or null when there is none (headless, or not yet created).
SDL_Window* MainSdlWindow();

}  // namespace platform::sdl
