/*
 * Holds the single shared scroll position, created at (0, 0) on first use.
 */
#include "world/view_scroll.h"

ViewScroll& TheViewScroll() {
  static ViewScroll v;
  return v;
}
