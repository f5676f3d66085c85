#pragma once
// The pixel layout of the back buffer. Drawing always works in 5-5-5 pixels (blue bits 0-4, green
// 5-9, red 10-14); with "use565" on the back buffer holds 5-6-5 pixels, made after the span by the
// gump-art and glyph blitters and, for the world, by the light pass.
#include <cstdint>

// The "use565" directive of "ks.cfg"; off by default.
bool Use565();
void SetUse565(bool on);

// 5-5-5 to 5-6-5: red and green move up one bit, the new lowest green bit is 0.
inline uint16_t Convert555To565(uint16_t v) {
  return static_cast<uint16_t>(((v & 0x7FE0) << 1) | (v & 0x1F));
}
