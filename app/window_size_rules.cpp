/*
 * Turns a reported or proposed client size into one the window may take. The rule for a resize in
 * progress builds on the one for a finished resize and then applies the screen's cap.
 */
#include "app/window_size_rules.h"

#include <algorithm>

// Adding 3 before the integer division rounds up: 5 gives 8, while 8 stays 8.
int RoundUpToMultipleOf4(int v) { return v <= 0 ? 0 : (v + 3) / 4 * 4; }

ClientSize ClientSizeAfterResize(ClientSize reported, bool allowResize, ClientSize logical) {
  if (!allowResize) return logical;
  return {RoundUpToMultipleOf4(std::max(reported.width, logical.width)),
          RoundUpToMultipleOf4(std::max(reported.height, logical.height))};
}

ClientSize ClientSizeWhileResizing(ClientSize proposed, bool allowResize, ClientSize logical, ClientSize screen) {
  if (!allowResize) return logical;
  ClientSize s = ClientSizeAfterResize(proposed, true, logical);
  // Never beyond the screen (a screen smaller than the logical size still gets the logical size).
  int maxW = std::max(logical.width, screen.width / 4 * 4);
  int maxH = std::max(logical.height, screen.height / 4 * 4);
  // The caps were rounded down: a proposed width of 1366 on a 1366 wide screen is first raised to
  // 1368, then cut to 1364.
  s.width = std::min(s.width, maxW);
  s.height = std::min(s.height, maxH);
  return s;
}
