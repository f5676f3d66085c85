#pragma once
// Art frames turned about their centre (moving effects facing their direction of flight), plain,
// hued and blended, drawn into the current draw target. Angles are bytes: 256 steps a turn.
#include <cstdint>

#include "core/screen_rect.h"
#include "render/art.h"

// Widens box in place to hold it turned by `angle` about its centre.
void RotateBoundingRect(uint8_t angle, ScreenRect& box);

// Draws the area `bounds` (in the frame's own coordinates, 0,0 its top-left pixel; it may reach
// outside the frame) at column x, row y, clipped to `clip` and the target's bounds. Pixels that
// turn in from outside the frame, and transparent ones, leave the target as it was.
void DrawArtRotated(const ArtImage& art, const ScreenRect& bounds, int32_t x, int32_t y, uint8_t angle,
                    const ScreenRect& clip);
// Per channel through the current blend table (SelectBlendTable first).
void DrawArtRotatedBlend(const ArtImage& art, const ScreenRect& bounds, int32_t x, int32_t y, uint8_t angle,
                         const ScreenRect& clip);
// Colour GreyLevelTable[p] of hue table index `hue` (no hue outside the table).
void DrawArtRotatedHued(const ArtImage& art, const ScreenRect& bounds, int32_t x, int32_t y, uint8_t angle,
                        const ScreenRect& clip, int32_t hue);
// Colour (green channel of p) of the hue, then through the current blend table.
void DrawArtRotatedHuedBlend(const ArtImage& art, const ScreenRect& bounds, int32_t x, int32_t y, uint8_t angle,
                             const ScreenRect& clip, int32_t hue);
