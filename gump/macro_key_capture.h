#pragma once
// The key the window procedure caught for the options window's macro-key field: a key pressed
// while that field has the keyboard focus is kept here (its virtual key and its key data, the
// scan code in bits 16 to 23) instead of being typed, and the options window is told.
#include <cstdint>

struct CapturedKey {
  int vk = 0;
  int64_t keyData = 0;
};
CapturedKey& CapturedMacroKey();
