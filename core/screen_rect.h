#pragma once
// A rectangle in screen or world pixels: left, top, right, bottom; right and bottom exclusive.
#include <cstdint>
#include <vector>

struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  bool Empty() const { return right <= left || bottom <= top; }
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// True when pixel (x, y) lies inside the rectangle.
inline bool RectHoldsPoint(const ScreenRect& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// True when the two rectangles share at least one pixel.
inline bool RectsIntersect(const ScreenRect& a, const ScreenRect& b) {
  return b.left < a.right && a.left < b.right && b.top < a.bottom && a.top < b.bottom;
}

// The common part of two rectangles (empty when they do not meet).
inline ScreenRect IntersectRects(const ScreenRect& a, const ScreenRect& b) {
  return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
          a.bottom < b.bottom ? a.bottom : b.bottom};
}

// Appends to `out` the parts of `from` outside `hole`: up to four rectangles (a band above, one
// below, and the pieces left and right between them).
inline void AppendRectMinus(const ScreenRect& from, const ScreenRect& hole, std::vector<ScreenRect>& out) {
  if (from.Empty()) return;
  if (!RectsIntersect(from, hole)) {
    out.push_back(from);
    return;
  }
  const ScreenRect in = IntersectRects(from, hole);
  if (from.top < in.top) out.push_back({from.left, from.top, from.right, in.top});
  if (in.bottom < from.bottom) out.push_back({from.left, in.bottom, from.right, from.bottom});
  if (from.left < in.left) out.push_back({from.left, in.top, in.left, in.bottom});
  if (in.right < from.right) out.push_back({in.right, in.top, from.right, in.bottom});
}

// The parts of the rectangles `rects` outside every one of `holes`.
inline std::vector<ScreenRect> RectsMinus(std::vector<ScreenRect> rects, const std::vector<ScreenRect>& holes) {
  for (const ScreenRect& hole : holes) {
    std::vector<ScreenRect> next;
    next.reserve(rects.size() + 4);
    for (const ScreenRect& r : rects) AppendRectMinus(r, hole, next);
    rects.swap(next);
  }
  return rects;
}
