/*
 * Shows or hides the mouse pointer and swaps a wait pointer in and out. A headless run only
 * records the visibility and ignores the wait pointer; without SDL video neither call does
 * anything.
 */
#include <SDL.h>

#include "platform/backend.h"
#include "platform/headless/headless_window.h"
#include "platform/system_cursor.h"

namespace platform {

void ShowSystemCursor(bool show) {
  if (IsHeadless()) {
    headless::MutableWindowState().systemCursorShown = show;
    return;
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void ShowWaitCursor(bool on) {
  if (IsHeadless() || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  static SDL_Cursor* wait = nullptr;
  static SDL_Cursor* previous = nullptr;
  if (on) {
    // Made once and kept for later waits. If SDL cannot make it, the pointer stays as it is.
    if (!wait) wait = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    previous = SDL_GetCursor();
    if (wait) SDL_SetCursor(wait);
  } else if (previous) {
    SDL_SetCursor(previous);
  }
}

}  // namespace platform
