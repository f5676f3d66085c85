#pragma once
// Input for the real-window tests: SDL events pushed into the main window's event queue, as the
// system would deliver them (mouse motion and button presses, key presses, typed text).
// Header-only: only the tests that drive the SDL window include it (they link SDL).
#include <SDL.h>

#include "platform/sdl/sdl_window.h"

namespace sdlinput {

inline uint32_t WindowId() { return SDL_GetWindowID(platform::sdl::MainSdlWindow()); }

// SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP (the left button, or the one given) at
// a window point.
inline void PushMouse(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = WindowId();
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = WindowId();
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

// A key pressed and released, with the modifier keys held (KMOD_LALT: Alt).
inline void PushKey(SDL_Keycode key, SDL_Scancode code, uint16_t mod = KMOD_NONE) {
  for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = WindowId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
}

inline void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = WindowId();
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  SDL_PushEvent(&e);
}

}  // namespace sdlinput
