#pragma once
// A rectangle in screen or world pixels: left, top, right, bottom; right and bottom exclusive.
#include <cstdint>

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
