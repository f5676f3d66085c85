#pragma once
// One line of 16-bit text in the current Unicode font, cut and ended with three dots when it would
// pass the clip's right edge.
#include <cstdint>
#include <string>

#include "core/screen_rect.h"
#include "render/draw_target.h"

// The text as drawn: whole when it fits in width, else the most characters that fit with "...".
std::u16string CutToWidth(const std::u16string& text, int width);
void DrawUnicodeCut(const std::u16string& text, int x, int y, uint16_t colour, const DrawTarget& target,
                    const ScreenRect& clip);
