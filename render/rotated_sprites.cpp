/*
 * Draws art frames turned about their centre. The four public draw functions differ only in the
 * mode they hand to DrawRotated, which decodes the run-coded frame into a flat buffer, walks the
 * visible target pixels and looks up the frame pixel that lands on each. RotateBoundingRect does
 * the matching geometry for a box, using the same 16.16 sine and cosine tables.
 */
#include "render/rotated_sprites.h"

#include <algorithm>
#include <vector>

#include "render/bad_record.h"
#include "render/draw_target.h"
#include "render/hue_table.h"
#include "render/pixel_bytes.h"
#include "render/pixel_tables.h"
#include "render/spans.h"

namespace {

enum class Mode { Plain, Blend, Hued, HuedBlend };

// Frames are decoded whole before they are turned; larger ones than this are refused.
constexpr int64_t kMaxTurnedFramePixels = 1024 * 1024;

// The frame decoded to width x height pixels (0 where no run covers), reused between calls.
const std::vector<uint16_t>& DecodeFrame(const ArtImage& art) {
  // One static buffer serves every call, so the returned reference holds this frame only until the
  // next decode, and two threads must not decode at once.
  static std::vector<uint16_t> pixels;
  pixels.assign(static_cast<size_t>(art.width) * static_cast<size_t>(art.height), 0);
  for (int32_t y = 0; y < art.height; ++y) {
    ArtRowReader runs(art, y);
    int32_t column = 0, skip, count;
    const uint8_t* px;
    uint16_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(art.width);
    while (runs.Next(skip, count, px)) {
      // A run's skip counts from the end of the run before it. In a row 10 wide, skip 3 and count
      // 4 cover columns 3..6; a following skip 2 and count 5 start at column 9, and only one pixel
      // is copied.
      int32_t c0 = column + skip;
      column = c0 + count;
      if (c0 >= art.width) break;
      LoadLePixels(row + c0, px, static_cast<size_t>(std::min(column, art.width) - c0));
    }
  }
  return pixels;
}

void DrawRotated(Mode mode, const ArtImage& art, const ScreenRect& bounds, int32_t x, int32_t y, uint8_t angle,
                 const ScreenRect& clip, int32_t hue) {
  const DrawTarget& t = CurrentDrawTarget();
  if (!art.Valid() || !t.Valid() || art.width <= 0 || art.height <= 0) return;
  // The product is taken in 64 bits so that large dimensions cannot overflow before the
  // comparison.
  if (static_cast<int64_t>(art.width) * art.height > kMaxTurnedFramePixels) {
    ReportBadRecord("art", "frame too large to turn");
    return;
  }
  ScreenRect c = IntersectRects(clip, t.bounds);
  // The visible part is expressed as columns and rows relative to x and y, so the loops need no
  // clip test per pixel.
  int32_t c0 = std::max(c.left - x, 0), c1 = std::min(bounds.Width(), c.right - x);
  int32_t r0 = std::max(c.top - y, 0), r1 = std::min(bounds.Height(), c.bottom - y);
  if (c0 >= c1 || r0 >= r1) return;

  const std::vector<uint16_t>& frame = DecodeFrame(art);
  const int64_t w = art.width, h = art.height, cx = w / 2, cy = h / 2;
  const int64_t cosA = CosTable256[angle], sinA = SinTable256[angle];
  const uint16_t* hueColors = HueColors(hue);
  const uint16_t* table = CurrentBlendTable;

  for (int32_t r = r0; r < r1; ++r) {
    const int64_t dy = cy - (bounds.top + r);
    uint16_t* dst = t.At(x + c0, y + r);
    // Going from target to frame gives each target pixel at most one source pixel, so the turned
    // image has no holes.
    for (int32_t col = c0; col < c1; ++col, ++dst) {
      const int64_t dx = bounds.left + col - cx;
      // dy counts upward, hence the minus sign for sy. At angle 64 (cos 0, sin 65536) the target
      // pixel 5 above the centre reads the frame pixel 5 left of it, which is a quarter turn
      // clockwise on screen.
      const int64_t sx = cx + ((dx * cosA - dy * sinA) >> 16);
      const int64_t sy = cy - ((dx * sinA + dy * cosA) >> 16);
      if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
      const uint16_t p = frame[static_cast<size_t>(sy * w + sx)];
      if (!p) continue;
      switch (mode) {
        case Mode::Plain: *dst = p; break;
        case Mode::Blend: *dst = BlendThroughTable(table, *dst, p); break;
        // Without a hue the frame's own colour is used; the blended mode below does the same
        // before blending.
        case Mode::Hued: *dst = hueColors ? hueColors[GreyLevelTable[p]] : p; break;
        case Mode::HuedBlend:
          *dst = BlendThroughTable(table, *dst, hueColors ? hueColors[(p >> 5) & 31] : p);
          break;
      }
    }
  }
}

}  // namespace

// Turns the four corners and takes their extremes. At angle 64 the box 0,0,40,10 has its centre at
// 20,5 and becomes 15,-15,25,25.
void RotateBoundingRect(uint8_t angle, ScreenRect& box) {
  const int64_t cx = box.left + (box.right - box.left) / 2, cy = box.top + (box.bottom - box.top) / 2;
  const int64_t cosA = CosTable256[angle], sinA = SinTable256[angle];
  // Starting values that the first corner replaces, provided the turned coordinates stay within
  // -9999..9999.
  int64_t left = 9999, top = 9999, right = -9999, bottom = -9999;
  const int64_t xs[2] = {box.left, box.right}, ys[2] = {box.top, box.bottom};
  for (int64_t cyy : ys)
    for (int64_t cxx : xs) {
      int64_t dx = cxx - cx, dy = cyy - cy;
      int64_t nx = cx + ((cosA * dx - sinA * dy) >> 16);
      int64_t ny = cy - ((cosA * dy + sinA * dx) >> 16);
      left = std::min(left, nx);
      right = std::max(right, nx);
      top = std::min(top, ny);
      bottom = std::max(bottom, ny);
    }
  box = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
         static_cast<int32_t>(bottom)};
}

void DrawArtRotated(const ArtImage& art, const ScreenRect& bounds, int32_t x, int32_t y, uint8_t angle,
                    const ScreenRect& clip) {
  DrawRotated(Mode::Plain, art, bounds, x, y, angle, clip, 0);
}
void DrawArtRotatedBlend(const ArtImage& art, const ScreenRect& bounds, int32_t x, int32_t y, uint8_t angle,
                         const ScreenRect& clip) {
  DrawRotated(Mode::Blend, art, bounds, x, y, angle, clip, 0);
}
void DrawArtRotatedHued(const ArtImage& art, const ScreenRect& bounds, int32_t x, int32_t y, uint8_t angle,
                        const ScreenRect& clip, int32_t hue) {
  DrawRotated(Mode::Hued, art, bounds, x, y, angle, clip, hue);
}
void DrawArtRotatedHuedBlend(const ArtImage& art, const ScreenRect& bounds, int32_t x, int32_t y, uint8_t angle,
                             const ScreenRect& clip, int32_t hue) {
  DrawRotated(Mode::HuedBlend, art, bounds, x, y, angle, clip, hue);
}
