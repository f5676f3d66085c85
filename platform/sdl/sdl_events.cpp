#include "platform/sdl/sdl_events.h"

#include <SDL.h>

#include "platform/messages.h"

namespace platform::sdl {

void PumpSdlEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: {
        Message m;
        m.message = WM_CLOSE;
        PostMessage(m);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace platform::sdl
