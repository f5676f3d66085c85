#pragma once
// How an effect's frame reaches the screen: the span (or the turned blitter) chosen by its hue and
// blend level, shared by the effects in the grid and the ones drawn with a mobile.
#include <cstdint>

#include "core/screen_rect.h"
#include "render/art.h"

// Draws the frame with its top-left at (x, y) of the current draw target, clipped to clip: hue 0
// plain, otherwise coloured by hue table index `hue` (used unchanged; past the table: no hue); a
// blend level whose low four bits are not 0 blends through that level's table. A non-zero angle
// turns the frame about its centre; `bounds` is then the area drawn, in frame coordinates.
void DrawEffectFrame(const ArtImage& art, int32_t x, int32_t y, const ScreenRect& clip, uint32_t hue,
                     uint32_t blendLevel, uint8_t angle = 0, const ScreenRect* bounds = nullptr);
