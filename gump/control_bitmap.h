#pragma once
// The draw and hit test shared by input controls, toggles and list boxes: the current frame
// bitmap copied transparently at the gump's screen position, and the bitmap's rectangle.
#include "gump/frame_bitmap.h"
#include "render/screen_rect.h"

class CGump;

void DrawControlBitmap(CGump* gump, const ScreenRect& dirty);
// Frame 0 at the gump's size (made anew when its size differs), cleared to transparent; null when
// the gump has no frame table.
FrameBitmap* ClearedControlBitmap(CGump* gump);
int HitTestBitmapRect(CGump* gump, int x, int y);
