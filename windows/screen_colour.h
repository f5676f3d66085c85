#pragma once
// A 5-5-5 colour in the layout of the screen the windows' bitmaps are shown on (5-6-5 with "use565").
#include <cstdint>

#include "render/pixel_format.h"

inline uint16_t ScreenColour(uint16_t colour555) { return Use565() ? Convert555To565(colour555) : colour555; }
