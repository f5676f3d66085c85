#pragma once
// The death fade's pixel work: one darkening step over the logical screen of the ring back buffer.
#include <cstdint>

// Darkens every channel above 0 of each pixel by one step (5-5-5, or 5-6-5 with "use565").
void DarkenRow(uint16_t* pixels, int32_t count);
// One step over the logical screen, row by row in ring addressing.
void DarkenScreen();
