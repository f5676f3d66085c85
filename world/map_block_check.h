#pragma once
// The map-block check switch: off at start; the server's 0xC6 switches it on for the rest of the
// run. While it is on, the map manager checks each map block it reads once against its expected
// value and reports a mismatch with 0xC5.
inline bool& MapBlockCheckEnabled() {
  static bool on = false;
  return on;
}
