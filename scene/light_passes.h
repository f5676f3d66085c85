#pragma once
// The light passes: the last step of the world redraw shades each repainted rectangle in place.
// The darkness of a pixel starts at the light level (LightPassLevel) and every light whose shape
// covers it lowers it by its intensity (never below 0); the pixel is then darkened by
// channel * (32 - darkness) / 32. The coloured pass keeps a darkness per channel and colours each
// light by its graphic; the plain pass keeps one darkness a pixel. The rectangle is worked in
// blocks of 64 x 48 pixels; lights are placed once per rectangle and rejected by rectangle tests
// before any pixel. The world is drawn in 5-5-5; with "use565" on the pass writes 5-6-5.
#include "core/screen_rect.h"
#include "render/draw_target.h"

void RenderColoredLights(const ScreenRect& rect, const DrawTarget& target);
void RenderMonoLights(const ScreenRect& rect, const DrawTarget& target);
// The program's light pass: coloured unless "ColoredLighting" says otherwise.
void LightPass(const ScreenRect& rect, const DrawTarget& target);
