#pragma once
// The screen the gumps lie on and the game view inside it, as the program's view state has them:
// the screen is the main window's client area (never smaller than the logical screen, as the back
// buffer is made); the game view is the logical screen placed at the game-view offset.
#include <algorithm>

#include "core/screen_rect.h"
#include "core/view_state.h"

inline ClientSize GumpScreenSize() {
  const ClientSize client = MainClientSize(), logical = LogicalScreenSize();
  return {std::max(client.width, logical.width), std::max(client.height, logical.height)};
}

inline ScreenRect GameViewRect() {
  const platform::WindowPoint at = GameViewOffset();
  const ClientSize size = LogicalScreenSize();
  return {at.x, at.y, at.x + size.width, at.y + size.height};
}
