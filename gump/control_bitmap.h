#pragma once
// The draw and hit test shared by input controls, toggles and list boxes: the current frame
// bitmap copied transparently at the gump's screen position, and the bitmap's rectangle.
#include "core/screen_rect.h"
#include "gump/frame_bitmap.h"
#include "render/spans.h"

class CGump;

void DrawControlBitmap(CGump* gump, const ScreenRect& dirty);
// Frame 0 at the gump's size (made anew when its size differs), cleared to transparent; null when
// the gump has no frame table.
FrameBitmap* ClearedControlBitmap(CGump* gump);
// The Draw of the windows that clip their children to themselves (message boxes, the string query,
// the yes/no boxes, several login screens): when visible, the part of the dirty rectangle on the
// gump's screen rectangle is the clip; the control bitmap is copied there with colour 0 see-through,
// then the children are drawn from back to front with that clip.
void DrawClippedToSelf(CGump* gump, const ScreenRect& dirty);
// Copies the top-left width x height of a bitmap to the screen at (x, y) through a span, within the
// dirty rectangle and the current draw target.
void BlitFrameBitmap(const FrameBitmap* bitmap, int x, int y, int width, int height, const ScreenRect& dirty,
                     SpanFunc span);
int HitTestBitmapRect(CGump* gump, int x, int y);
