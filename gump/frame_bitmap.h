#pragma once
// The 16-bit pictures windows and controls build for themselves: u16 width, u16 height and
// width x height 5-5-5 pixels, rows top to bottom. A gump owns its frame bitmaps; each one is a
// single block (header and pixels) from MemoryManager.
#include <cstdint>

#include "render/draw_target.h"
#include "render/gump_art.h"

// A zeroed bitmap of width x height (both at least 1), header and pixels in one block.
FrameBitmap* AllocFrameBitmap(int width, int height);
void FreeFrameBitmap(FrameBitmap* bitmap);
// The pixel at (x, y), or 0 outside the bitmap.
uint16_t FramePixel(const FrameBitmap* bitmap, int x, int y);
// The draw target of a whole bitmap (an empty target for null).
inline DrawTarget FrameBitmapTarget(FrameBitmap* bitmap) {
  return bitmap ? MakeImageTarget(bitmap->pixels, bitmap->width, bitmap->height) : DrawTarget{};
}
