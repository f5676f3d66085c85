#pragma once
// The draw and hit test shared by input controls, toggles and list boxes: the current frame
// bitmap copied transparently at the gump's screen position, and the bitmap's rectangle.
#include "render/screen_rect.h"

class CGump;

void DrawControlBitmap(CGump* gump, const ScreenRect& dirty);
int HitTestBitmapRect(CGump* gump, int x, int y);
