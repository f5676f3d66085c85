/*
 * Repeats one gump art along a straight run, and uses that to paint a border strip once into the
 * gump's own frame bitmap. Build takes the size from the art and the run, sets the frame and tiles
 * into it, so a border has no strip until Build has run. Both directions share one loop and differ
 * in the step, the clip and the coordinate that advances.
 */
#include "gump/chat_border.h"

#include <algorithm>

#include "gump/gump_services.h"

namespace {

void TileArt(FrameBitmap* b, int art, int x, int y, int length, bool vertical) {
  if (!b) return;
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  const int step = vertical ? h : w;
  // A step of 0 would keep the loop below from ever advancing.
  if (step <= 0 || length <= 0) return;
  const DrawTarget t = FrameBitmapTarget(b);
  // The pieces stop at the end of the run and at the bitmap's edge.
  const ScreenRect clip = vertical ? ScreenRect{0, std::max(y, 0), b->width, std::min(y + length, int32_t{b->height})}
                                   : ScreenRect{std::max(x, 0), 0, std::min(x + length, int32_t{b->width}), b->height};
  // With x = 10, a length of 25 and an art 10 wide, pieces start at 10, 20 and 30, and the clip
  // cuts the last one at 35.
  const int end = (vertical ? y : x) + length;
  for (int at = vertical ? y : x; at < end; at += step)
    gumpsvc::Get().drawGump(SpanCopy, art, clip, vertical ? x : at, vertical ? at : y, t);
}

}  // namespace

void TileArtHorizontally(FrameBitmap* bitmap, int art, int x, int y, int length) {
  TileArt(bitmap, art, x, y, length, false);
}

void TileArtVertically(FrameBitmap* bitmap, int art, int x, int y, int length) {
  TileArt(bitmap, art, x, y, length, true);
}

ChatBorder::ChatBorder(CGump* parent) : ChatFamilyGump(0, 0, nullptr, nullptr, 1, 1, 1) {
  debugName = "chat border";
  AddGump(parent);
}

void ChatBorder::Build(bool vertical, int art, int nx, int ny, int length) {
  x = nx;
  y = ny;
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  if (vertical) {
    h = length;
  } else {
    w = length;
  }
  width = std::max<int32_t>(w, 1);
  height = std::max<int32_t>(h, 1);
  stride = width;
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  if (vertical) {
    TileArtVertically(b, art, 0, 0, height);
  } else {
    TileArtHorizontally(b, art, 0, 0, width);
  }
}
