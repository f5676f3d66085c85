#pragma once
// The view scroll: the world-pixel position of the screen's top-left pixel. The player's drawn
// position sets it; an item's screen box less the view scroll is its screen rectangle.
#include <cstdint>

struct ViewScroll {
  int32_t x = 0;
  int32_t y = 0;
};
ViewScroll& TheViewScroll();
