#pragma once
// What the reading windows (skills, journal, tips, books, boards, profile, fighting style, radar)
// share about their frames: frame 0 is the normal look, frame 1 the minimised one; drawing,
// hit testing and the art pieces they paint with.
#include <cstdint>

#include "core/screen_rect.h"
#include "gump/frame_bitmap.h"

class CGump;

struct ArtSize {
  int32_t w = 0, h = 0;
};
ArtSize SizeOfArt(int art);

// Frame `frame` made at the art's size (at least 1 x 1) with the art drawn in it.
FrameBitmap* FrameFromArt(CGump* gump, int frame, int art);
// Frame 1 while minimised (nothing else), otherwise frame 0 and every child.
void DrawFrameAndChildren(CGump* gump, const ScreenRect& dirty);
// The shown frame's pixel at (x, y) is not 0.
int FramePixelHit(CGump* gump, int x, int y);
// (x, y) lies inside the shown frame's rectangle.
int FrameRectHit(CGump* gump, int x, int y);
// Gump art pieces side by side from x to the left of endX (the last one cut there), within clip.
void TileArtToRight(int art, int x, int y, int endX, FrameBitmap* bitmap, const ScreenRect& clip);
// Art drawn with its transparent pixels left alone, within clip.
void DrawArtInto(int art, int x, int y, FrameBitmap* bitmap, const ScreenRect& clip);
// Releases the mouse capture and deletes the window (the right-button release of many windows).
void ReleaseAndClose(CGump* gump);
