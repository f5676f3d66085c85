#pragma once
// The SDL window behind platform/window.h, for the presentation code of the real backend.
#include <SDL.h>

#include "platform/window.h"

namespace platform::sdl {

// The main window, or null when there is none (headless, or not yet created).
SDL_Window* MainSdlWindow();

// While full screen shows the program's picture scaled into the desktop's mode: the picture's size.
bool ScaledPictureSize(int& width, int& height);
// A point of the window in the picture's coordinates (unchanged unless the picture is scaled).
void WindowToPicture(int& x, int& y);
// The client size the window reports for its size (the picture's while it is scaled).
WindowPoint ReportedClientSize(int width, int height);

}  // namespace platform::sdl
