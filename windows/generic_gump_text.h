#pragma once
// The text of server-described windows: one line in the normal Unicode font (font 1), measured and
// drawn the same way by the layout and by the frame.
#include <cstdint>
#include <string>

// The line's width and height.
void MeasureGumpText(const std::u16string& text, int32_t& width, int32_t& height);
// Whether the font has a glyph for a typed character.
bool GumpTextHasGlyph(char16_t c);
// Draws the line at (x, y) into a width x height picture, clipped to it.
void DrawGumpText(uint16_t* pixels, int width, int height, const std::u16string& text, int x, int y, uint16_t colour);
// The longest beginning of the text that fits before "..." in width, with "..." appended; the text
// itself when it fits.
std::u16string CropGumpText(const std::u16string& text, int width);
