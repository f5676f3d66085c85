#include "scene/circle_trans.h"

#include <algorithm>
#include <cmath>

#include "core/config.h"
#include "render/draw_target.h"
#include "render/graphic_manager.h"
#include "world/draw_grid.h"
#include "world/mobile.h"
#include "world/obj.h"
#include "world/player_object.h"

namespace {

struct Circle {
  CircleTrans::State state;
  // The settings the state was last made from.
  int32_t radiusSetting = 0;
  int32_t xSetting = 0, ySetting = 0;
  int32_t screenWidth = 0, screenHeight = 0;
  bool made = false;
};

Circle& TheCircle() {
  static Circle c;
  return c;
}

// Where the settings put the centre: "CircleTransPos" (or the display-mode switch's position), or
// the middle of the logical screen.
void SettingsPosition(int32_t& x, int32_t& y) {
  const ConfigSettings& c = Config();
  if (c.circleTransPosGiven || c.circleTransX != 0 || c.circleTransY != 0) {
    x = c.circleTransX;
    y = c.circleTransY;
  } else {
    x = GetScreenWidth() / 2;
    y = GetScreenHeight() / 2;
  }
}

void ApplyRadius(int32_t radius) {
  Circle& c = TheCircle();
  c.state.r = std::clamp(radius, 2, 256);
  c.radiusSetting = Config().circleTransRadius = c.state.r;
}

void ApplyPosition(int32_t x, int32_t y) {
  Circle& c = TheCircle();
  c.screenWidth = GetScreenWidth();
  c.screenHeight = GetScreenHeight();
  c.state.cx = std::clamp(x, 0, std::max(c.screenWidth - 1, 0));
  c.state.cy = std::clamp(y, 0, std::max(c.screenHeight - 1, 0));
}

// Follows the settings: a changed radius, position or screen size remakes the circle.
void Sync() {
  Circle& c = TheCircle();
  const ConfigSettings& cfg = Config();
  bool changed = !c.made;
  if (!c.made || cfg.circleTransRadius != c.radiusSetting) {
    ApplyRadius(cfg.circleTransRadius);
    changed = true;
  }
  int32_t x = 0, y = 0;
  SettingsPosition(x, y);
  if (!c.made || x != c.xSetting || y != c.ySetting || GetScreenWidth() != c.screenWidth ||
      GetScreenHeight() != c.screenHeight) {
    c.xSetting = x;
    c.ySetting = y;
    ApplyPosition(x, y);
    changed = true;
  }
  c.made = true;
  if (changed) CircleTrans::Recompute();
}

// The span the circle hands each run through while DrawArtThroughCircle draws.
SpanFunc g_innerSpan = nullptr;
void ThroughCircle(uint16_t* dst, const uint16_t* src, int count) { CircleTrans::DrawSpan(g_innerSpan, dst, src, count); }

}  // namespace

const CircleTrans::State& CircleTrans::Current() {
  Sync();
  return TheCircle().state;
}

void CircleTrans::SetRadius(int32_t radius) {
  Sync();
  ApplyRadius(radius);
  Recompute();
}

void CircleTrans::SetPosition(int32_t x, int32_t y) {
  Sync();
  Circle& c = TheCircle();
  ApplyPosition(x, y);
  // The settings follow, so that the next use keeps this position.
  c.xSetting = Config().circleTransX = c.state.cx;
  c.ySetting = Config().circleTransY = c.state.cy;
  Recompute();
}

void CircleTrans::Recompute() {
  State& s = TheCircle().state;
  s.r2 = s.r * s.r;
  const uint32_t r2 = static_cast<uint32_t>(s.r2);
  if ((r2 & (r2 - 1)) == 0) {
    int bits = 0;
    while ((r2 >> (bits + 1)) != 0) ++bits;
    s.shift = bits;
    s.blend = &BlendShift;
  } else {
    s.shift = 0;
    s.blend = &BlendDivide;
  }
  s.reciprocal = ((uint64_t{1} << 40) + r2 - 1) / r2;
  s.left = s.cx - s.r - 1;
  s.right = s.cx + s.r + 1;
  s.top = s.cy - s.r - 1;
  s.bottom = s.cy + s.r + 1;
}

ScreenRect CircleTrans::Box() {
  const State& s = Current();
  return ScreenRect{s.left, s.top, s.right, s.bottom};
}

namespace {

// The three channels of a 5-5-5 pixel in lanes of 21 bits (blue, green, red from the bottom).
constexpr uint64_t kLane = (uint64_t{1} << 21) - 1;
inline uint64_t Spread(uint16_t p) {
  return static_cast<uint64_t>(p & 31) | static_cast<uint64_t>((p >> 5) & 31) << 21 |
         static_cast<uint64_t>((p >> 10) & 31) << 42;
}

// The blend of one pixel at squared distance d2: per channel (s * d2 + b * (r2 - d2)) / r2, the
// three numerators worked in one word (each stays below 31 * 2^16 < 2^21), the division a shift
// (r2 a power of two) or an exact multiplication by the 40-bit reciprocal (r2 below 2^17).
template <bool kShift>
inline uint16_t BlendPixel(const CircleTrans::State& s, uint16_t sprite, uint16_t background, int32_t d2) {
  const uint64_t n = Spread(sprite) * static_cast<uint64_t>(d2) + Spread(background) * static_cast<uint64_t>(s.r2 - d2);
  const uint64_t blue = n & kLane, green = (n >> 21) & kLane, red = n >> 42;
  uint64_t qb, qg, qr;
  if (kShift) {
    qb = blue >> s.shift, qg = green >> s.shift, qr = red >> s.shift;
  } else {
    qb = (blue * s.reciprocal) >> 40, qg = (green * s.reciprocal) >> 40, qr = (red * s.reciprocal) >> 40;
  }
  return static_cast<uint16_t>((qb & 31) | (qg & 31) << 5 | (qr & 31) << 10);
}

// The sprite pixel is the source pixel for the plain copy, else what the span writes over a copy
// of the destination pixel.
template <bool kShift, bool kCopy>
void BlendRun(const CircleTrans::State& s, SpanFunc span, uint16_t* dst, const uint16_t* src, int32_t first,
              int32_t end, int64_t dx0, int64_t dy2) {
  int64_t dx = dx0 + first;
  int32_t d2 = static_cast<int32_t>(dx * dx + dy2);
  for (int32_t i = first; i < end; ++i) {
    uint16_t sprite = src[i];
    if (!kCopy) {
      sprite = dst[i];
      span(&sprite, src + i, 1);
    }
    dst[i] = BlendPixel<kShift>(s, sprite, dst[i], d2);
    d2 += static_cast<int32_t>(2 * dx + 1);  // (dx + 1)^2 - dx^2
    ++dx;
  }
}

}  // namespace

uint16_t CircleTrans::BlendShift(uint16_t sprite, uint16_t background, int32_t d2) {
  return BlendPixel<true>(TheCircle().state, sprite, background, d2);
}

uint16_t CircleTrans::BlendDivide(uint16_t sprite, uint16_t background, int32_t d2) {
  return BlendPixel<false>(TheCircle().state, sprite, background, d2);
}

void CircleTrans::DrawSpan(SpanFunc span, uint16_t* dst, const uint16_t* src, int count) {
  if (count <= 0 || !span) return;
  const State& s = Current();
  const DrawTarget& t = CurrentDrawTarget();
  int32_t px = 0, py = 0;
  if (t.buffer && t.pitch > 0) {
    const ptrdiff_t offset = dst - (t.buffer + t.base);
    ptrdiff_t row = offset / t.pitch;
    if (offset < 0 && row * t.pitch != offset) --row;  // rounded down
    py = static_cast<int32_t>(row);
    px = static_cast<int32_t>(offset - row * t.pitch);
  }
  const int64_t dy = py - s.cy;
  const int64_t dy2 = dy * dy;
  if (dy2 > s.r2) {
    span(dst, src, count);
    return;
  }
  // The columns inside the circle on this row: |px + i - cx| <= w.
  const int32_t w = static_cast<int32_t>(std::sqrt(static_cast<double>(s.r2 - dy2)));
  int32_t first = std::clamp(s.cx - w - px, 0, count);
  int32_t end = std::clamp(s.cx + w + 1 - px, first, count);
  // The square root may be off by one either way; settle the ends exactly.
  auto inside = [&](int32_t i) {
    const int64_t dx = px + i - s.cx;
    return dx * dx + dy2 <= s.r2;
  };
  while (first > 0 && inside(first - 1)) --first;
  while (first < end && !inside(first)) ++first;
  while (end < count && inside(end)) ++end;
  while (end > first && !inside(end - 1)) --end;

  if (first > 0) span(dst, src, first);
  const bool shift = s.blend == &BlendShift, copy = span == &SpanCopy;
  const int64_t dx0 = px - s.cx;
  if (shift && copy)
    BlendRun<true, true>(s, span, dst, src, first, end, dx0, dy2);
  else if (shift)
    BlendRun<true, false>(s, span, dst, src, first, end, dx0, dy2);
  else if (copy)
    BlendRun<false, true>(s, span, dst, src, first, end, dx0, dy2);
  else
    BlendRun<false, false>(s, span, dst, src, first, end, dx0, dy2);
  if (end < count) span(dst + end, src + end, count - end);
}

void CircleTrans::ResetForTests() { TheCircle() = Circle{}; }

bool IsInCircleTrans(const CDrawItem* item) {
  if (!item || !item->IsWorldObject() || item->IsDynamic()) return false;
  const CPlayerMobile* player = ThePlayer();
  if (!player) return false;
  const CObj* object = static_cast<const CObj*>(item);
  if (object->graphic >= 6038 && object->graphic <= 6066) return false;
  if (object->GetHeight() + object->z <= player->z + 5) return false;
  const CircleTrans::State& s = CircleTrans::Current();
  const int32_t vx = DrawViewX(), vy = DrawViewY();
  const ScreenRect onScreen{object->box.left - vx, object->box.top - vy, object->box.right - vx,
                            object->box.bottom - vy};
  return RectsOverlap(onScreen, ScreenRect{s.left, s.top, s.right, s.bottom}) != 0;
}

void DrawArtThroughCircle(SpanFunc span, const ArtImage& art, const ScreenRect& clip, int32_t x, int32_t y) {
  if (!art.Valid() || !span) return;
  SpanFunc outer = g_innerSpan;
  g_innerSpan = span;
  DrawArtClipped(&ThroughCircle, art, clip, x, y);
  g_innerSpan = outer;
}
