/*
 * Paints gump art into frame bitmaps, copies those to the screen and tests points against them.
 * Drawing and hit testing read the same bitmap, chosen by the minimised flag, so the clickable
 * shape follows the visible one.
 */
#include "windows/window_frames.h"

#include <algorithm>

#include "gump/control_bitmap.h"
#include "gump/gump.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

ArtSize SizeOfArt(int art) {
  ArtSize s;
  gumpsvc::Get().gumpSize(art, s.w, s.h);
  return s;
}

FrameBitmap* FrameFromArt(CGump* gump, int frame, int art) {
  const ArtSize s = SizeOfArt(art);
  // Art that reports no size still asks for a 1 x 1 bitmap, not an empty one.
  FrameBitmap* b = gump->SetFrameBitmap(frame, std::max(s.w, 1), std::max(s.h, 1));
  DrawArtInto(art, 0, 0, b, {0, 0, b->width, b->height});
  return b;
}

void DrawFrameAndChildren(CGump* gump, const ScreenRect& dirty) {
  if (!gump->visible) return;
  int sx = 0, sy = 0;
  gump->GumpToScreenCoords(sx, sy);
  if (gump->minimised) {
    const FrameBitmap* b = gump->FrameAt(1);
    if (b) BlitFrameBitmap(b, sx, sy, b->width, b->height, dirty, SpanCopyTransparent);
    return;
  }
  // The gump's own size caps the copy, so a window narrower than its bitmap shows only the left
  // part.
  if (const FrameBitmap* b = gump->FrameAt(0))
    BlitFrameBitmap(b, sx, sy, std::min<int>(gump->width, b->width), std::min<int>(gump->height, b->height), dirty,
                    SpanCopyTransparent);
  // Walking back from the last child draws the front of the list last, and so on top.
  for (CGump* c = gump->lastChild; c; c = c->prev) c->Draw(dirty);
}

int FramePixelHit(CGump* gump, int x, int y) { return FramePixel(gump->FrameAt(gump->minimised ? 1 : 0), x, y) != 0; }

int FrameRectHit(CGump* gump, int x, int y) {
  const FrameBitmap* b = gump->FrameAt(gump->minimised ? 1 : 0);
  if (!b) return 0;
  return x >= 0 && y >= 0 && x < b->width && y < b->height;
}

void DrawArtInto(int art, int x, int y, FrameBitmap* bitmap, const ScreenRect& clip) {
  if (!bitmap) return;
  gumpsvc::Get().drawGump(SpanCopyTransparent, art, clip, x, y, FrameBitmapTarget(bitmap));
}

void TileArtToRight(int art, int x, int y, int endX, FrameBitmap* bitmap, const ScreenRect& clip) {
  const ArtSize s = SizeOfArt(art);
  // Without a positive width the loop below would never advance.
  if (s.w <= 0) return;
  // With x 10, endX 35 and art 10 wide, pieces start at 10, 20 and 30, and the last keeps 5
  // columns.
  ScreenRect c = clip;
  c.right = std::min(c.right, endX);
  for (int at = x; at < endX; at += s.w) DrawArtInto(art, at, y, bitmap, c);
}

void ReleaseAndClose(CGump* gump) {
  // The capture goes while the gump still exists; after the delete the pointer would dangle.
  MouseManager::ReleaseCaptureOf(gump);
  delete gump;
}
