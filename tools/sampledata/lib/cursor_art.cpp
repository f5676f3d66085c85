#include "tools/sampledata/lib/cursor_art.h"

#include <cmath>
#include <functional>

#include "tools/sampledata/lib/art_writer.h"

namespace sampledata {
namespace {

constexpr uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 10) | (g << 5) | b); }
constexpr uint16_t kHotSpotMark = 992;  // pure green
constexpr uint16_t kOutline = Rgb(2, 2, 3);
constexpr int kWarImages = 23;

struct Colours {
  uint16_t fill, second;
};
Colours ColoursOf(bool war) { return war ? Colours{Rgb(30, 20, 6), Rgb(25, 15, 4)} : Colours{Rgb(31, 31, 31), Rgb(23, 23, 26)}; }

// A shape as a test on pixel centres (x + 0.5, y + 0.5) in image coordinates: 0 outside, else the
// colour. Every pixel outside that touches the shape becomes the outline.
using Shape = std::function<uint16_t(double x, double y)>;

CursorPicture Paint(int32_t w, int32_t h, int32_t hotX, int32_t hotY, const Shape& shape) {
  CursorPicture c;
  c.width = w;
  c.height = h;
  c.hotX = hotX;
  c.hotY = hotY;
  c.pixels.assign(static_cast<std::size_t>(w * h), 0);
  std::vector<uint16_t> inside(c.pixels.size(), 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) inside[static_cast<std::size_t>(y * w + x)] = shape(x + 0.5, y + 0.5);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint16_t& p = c.pixels[static_cast<std::size_t>(y * w + x)];
      p = inside[static_cast<std::size_t>(y * w + x)];
      if (p) continue;
      for (int dy = -1; dy <= 1 && !p; ++dy)
        for (int dx = -1; dx <= 1 && !p; ++dx) {
          int32_t nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && inside[static_cast<std::size_t>(ny * w + nx)]) p = kOutline;
        }
    }
  // The hot spot's marks, where it is not the top-left pixel (which needs none).
  if (hotX > 0) c.pixels[static_cast<std::size_t>(hotX)] = kHotSpotMark;
  if (hotY > 0) c.pixels[static_cast<std::size_t>(hotY * w)] = kHotSpotMark;
  return c;
}

// Whether (px, py) lies inside the polygon (even-odd rule).
bool InPolygon(double px, double py, const std::vector<std::pair<double, double>>& pts) {
  bool in = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const auto [xi, yi] = pts[i];
    const auto [xj, yj] = pts[j];
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// The pointer: tip at the top-left pixel, which is the hot spot.
CursorPicture Pointer(uint16_t fill) {
  const std::vector<std::pair<double, double>> outline = {{0, 0}, {0, 15.5}, {4, 11.5}, {7, 18},
                                                          {9.5, 17}, {6.5, 10.5}, {11.5, 10.5}};
  return Paint(12, 19, 0, 0, [&](double x, double y) { return InPolygon(x, y, outline) ? fill : uint16_t{0}; });
}

// A walking arrow pointing in direction d (0 up, then clockwise in steps of 45 degrees), centred
// on its hot spot.
CursorPicture WalkArrow(int d, uint16_t fill) {
  const double a = d * 3.14159265358979323846 / 4, c = std::cos(a), s = std::sin(a);
  return Paint(24, 25, 12, 12, [=](double x, double y) {
    // Back into the frame of the upward arrow.
    const double sx = x - 12.5, sy = y - 12.5;
    const double ux = sx * c + sy * s, uy = -sx * s + sy * c;
    const bool head = uy >= -10 && uy <= -2 && std::abs(ux) <= (uy + 10) * 7 / 8;
    const bool shaft = uy > -2 && uy <= 9 && std::abs(ux) <= 3;
    return head || shaft ? fill : uint16_t{0};
  });
}

// The target cursor: a ring and a cross with a gap in the middle.
CursorPicture Crosshair(uint16_t fill) {
  return Paint(24, 25, 12, 12, [=](double x, double y) {
    const double dx = x - 12.5, dy = y - 12.5, r = std::sqrt(dx * dx + dy * dy);
    const bool ring = r >= 7.5 && r <= 9.5;
    const bool cross = (std::abs(dx) < 1 && std::abs(dy) >= 3 && std::abs(dy) <= 11) ||
                       (std::abs(dy) < 1 && std::abs(dx) >= 3 && std::abs(dx) <= 11);
    return ring || cross ? fill : uint16_t{0};
  });
}

// The busy cursor: an hourglass whose lower half holds sand.
CursorPicture Hourglass(uint16_t fill) {
  const uint16_t sand = Rgb(30, 26, 9);
  return Paint(14, 21, 7, 10, [=](double x, double y) {
    const double dx = std::abs(x - 7), dy = y - 10.5;
    if (std::abs(dy) > 8 && std::abs(dy) <= 9.5 && dx <= 6) return fill;  // the two end bars
    if (std::abs(dy) > 8) return uint16_t{0};
    const double half = 0.6 + std::abs(dy) * 0.6;  // the glass narrows toward the middle
    if (dx > half) return uint16_t{0};
    return dy > 2 ? sand : fill;
  });
}

// The kinds no code asks for: a small round mark.
CursorPicture Mark(uint16_t fill) {
  return Paint(10, 10, 5, 5, [=](double x, double y) {
    const double dx = x - 5, dy = y - 5;
    return dx * dx + dy * dy <= 12.25 ? fill : uint16_t{0};
  });
}

}  // namespace

CursorPicture SampleCursorPicture(int index) {
  const bool war = index < kWarImages;
  const int i = war ? index : index - kWarImages;  // the image within its set
  const Colours colours = ColoursOf(war);
  if (i < 8) return WalkArrow(i, colours.fill);
  switch (i) {
    case 9:
      return Pointer(colours.fill);
    case 10:
      return Pointer(colours.second);
    case 12:
      return Crosshair(colours.fill);
    case 13:
      return Hourglass(colours.fill);
    default:
      return Mark(colours.fill);
  }
}

void AddCursorArt(IndexedFile& art) {
  for (int i = 0; i < kCursorImageCount; ++i) {
    const CursorPicture c = SampleCursorPicture(i);
    art.Set(kFirstCursorArt + i, EncodeItemArt(c.width, c.height, c.pixels));
  }
}

}  // namespace sampledata
