// The light passes' inner loops: one fill, one saturating subtraction a light and pixel, three
// table lookups a pixel; no allocation once the list of placed lights has grown.
#include "render/vectorize_loops.h"  // first: it applies to every loop below
#include "scene/light_passes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/config.h"
#include "render/pixel_format.h"
#include "render/pixel_tables.h"
#include "scene/light_levels.h"
#include "scene/light_sources.h"
#include "world/object_manager.h"

namespace {

// Shading goes block by block so that the darkness map stays small enough for the stack: 3072
// bytes a plane.
constexpr int32_t kBlockWidth = 64;
constexpr int32_t kBlockHeight = 48;
constexpr int32_t kBlockPixels = kBlockWidth * kBlockHeight;

// The lights that meet the rectangle being shaded (kept between calls so it stops growing).
std::vector<PlacedLight>& Placed() {
  // PlaceLights refills this list and RenderBlocks reads it, so its contents hold only until the
  // next pass.
  static std::vector<PlacedLight> lights;
  return lights;
}

bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
  // Right and bottom edges are exclusive: a rectangle ending at 64 does not overlap one starting
  // at 64.
  return b.left < a.right && b.top < a.bottom && a.left < b.right && a.top < b.bottom;
}

void PlaceLights(const ScreenRect& r, bool coloured) {
  std::vector<PlacedLight>& placed = Placed();
  placed.clear();
  for (CObj* o = Lists().light.Head(); o; o = LightList::Next(o)) {
    PlacedLight p;
    // The order matters: the footprint and holder are read only once PlaceLight has succeeded, and
    // the covered test is asked only for lights that reach the rectangle.
    if (!PlaceLight(o, coloured, p) || !Overlaps(p.footprint, r) || IsLightCovered(p.holder)) continue;
    placed.push_back(p);
  }
}

// Stops at 0 instead of wrapping: darkness 10 less 14 gives 0. Since amounts are never negative,
// the order in which lights are applied does not change the result. The ranges must not overlap,
// as __restrict promises the compiler.
inline void Subtract(uint8_t* __restrict d, const uint8_t* __restrict shape, const uint8_t* __restrict amount,
                     int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t a = amount[shape[i]];
    d[i] = d[i] > a ? static_cast<uint8_t>(d[i] - a) : 0;
  }
}

// White light: the intensity itself off every channel (kept to 0..31 without a table).
inline void SubtractIntensity(uint8_t* __restrict d, const uint8_t* __restrict shape, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    // Read as signed, so byte 0xF0 is -16 and takes off nothing, while 40 counts as 31. This must
    // agree with ShapeIntensity.
    const int8_t raw = static_cast<int8_t>(shape[i]);
    const uint8_t a = static_cast<uint8_t>(raw < 0 ? 0 : (raw > 31 ? 31 : raw));
    d[i] = d[i] > a ? static_cast<uint8_t>(d[i] - a) : 0;
  }
}

template <bool k565>
inline uint16_t Pack(uint32_t r, uint32_t g, uint32_t b) {
  // Channels are five bits wide in both layouts. In 5-6-5 green is shifted by 6, leaving its
  // lowest bit 0, so full white packs to 0xFFDF.
  return static_cast<uint16_t>(k565 ? (r << 11 | g << 6 | b) : (r << 10 | g << 5 | b));
}

// Every 5-5-5 colour shaded by one darkness, in the output layout: made again only when the level
// or the layout changes (once a frame at most), then one lookup a pixel.
const uint16_t* UniformShades(int32_t level, bool use565) {
  static uint16_t table[32768];
  // No real level is -1, so the first call builds the table.
  static int32_t madeLevel = -1;
  static bool made565 = false;
  if (level != madeLevel || use565 != made565) {
    const uint8_t* s = ShadeTable[level];
    for (uint32_t v = 0; v < 32768; ++v) {
      const uint32_t r = s[(v >> 10) & 31], g = s[(v >> 5) & 31], b = s[v & 31];
      table[v] = static_cast<uint16_t>(use565 ? (r << 11 | g << 6 | b) : (r << 10 | g << 5 | b));
    }
    madeLevel = level;
    made565 = use565;
  }
  return table;
}

// A block without lights: one darkness for every pixel.
template <bool k565>
void ShadeUniform(const DrawTarget& t, const ScreenRect& b, int32_t level) {
  // In 5-5-5 a level of 0 leaves the pixels as they are. In 5-6-5 the block must still be walked,
  // because the lookup also converts the pixels from 5-5-5 to the output layout.
  if (level == 0 && !k565) return;
  const uint16_t* shade = UniformShades(level, k565);
  for (int32_t y = b.top; y < b.bottom; ++y) {
    uint16_t* __restrict p = t.At(b.left, y);
    const int32_t n = b.Width();
    // The mask drops the top bit, which would index past the 32768 entries.
    for (int32_t i = 0; i < n; ++i) p[i] = shade[p[i] & 0x7FFF];
  }
}

// One plane of darkness for each channel. Rows are packed at the current block's width, not at
// kBlockWidth, so narrower blocks at the right edge use only the front of each plane.
struct ColouredMap {
  static constexpr int kPlanes = 3;
  uint8_t plane[kPlanes][kBlockPixels];
};
struct MonoMap {
  static constexpr int kPlanes = 1;
  uint8_t plane[kPlanes][kBlockPixels];
};

// Takes one light off the part of the map its footprint covers. The map must already be filled
// with the pass's level and the footprint must overlap the block. With a block starting at x = 64
// and a footprint at 50, the shape is read from column 14 and the map written from column 0.
template <class Map>
void ApplyLight(Map& map, const ScreenRect& b, const PlacedLight& light) {
  const ScreenRect& f = light.footprint;
  const int32_t cl = std::max(b.left, f.left), ct = std::max(b.top, f.top);
  const int32_t cr = std::min(b.right, f.right), cb = std::min(b.bottom, f.bottom);
  const int32_t n = cr - cl, bw = b.Width();
  // With a single plane the kind is ignored, so the branch that writes planes 1 and 2 runs only
  // for the coloured map.
  const bool white = Map::kPlanes == 1 || light.kind == LightKind::White;
  const LightAmounts& amounts = AmountsOf(light.kind);
  for (int32_t y = ct; y < cb; ++y) {
    const uint8_t* shape = light.shape.bytes + static_cast<ptrdiff_t>(y - f.top) * light.shape.width + (cl - f.left);
    const ptrdiff_t at = static_cast<ptrdiff_t>(y - b.top) * bw + (cl - b.left);
    if (white) {
      for (int p = 0; p < Map::kPlanes; ++p) SubtractIntensity(map.plane[p] + at, shape, n);
    } else {
      Subtract(map.plane[0] + at, shape, amounts.red, n);
      Subtract(map.plane[1] + at, shape, amounts.green, n);
      Subtract(map.plane[2] + at, shape, amounts.blue, n);
    }
  }
}

// Each channel is shaded by its own darkness, which picks the row of ShadeTable; the mono map uses
// its one plane for all three. Pixels are read as 5-5-5 and written in the output layout, so in
// 5-6-5 each may go through the pass only once after being drawn.
template <bool k565, class Map>
void ShadeWithMap(const DrawTarget& t, const ScreenRect& b, const Map& map) {
  const int32_t bw = b.Width();
  const uint8_t* red = map.plane[0];
  const uint8_t* green = map.plane[Map::kPlanes == 3 ? 1 : 0];
  const uint8_t* blue = map.plane[Map::kPlanes == 3 ? 2 : 0];
  for (int32_t y = b.top; y < b.bottom; ++y) {
    uint16_t* __restrict p = t.At(b.left, y);
    const ptrdiff_t row = static_cast<ptrdiff_t>(y - b.top) * bw;
    for (int32_t i = 0; i < bw; ++i) {
      const uint16_t v = p[i];
      p[i] = Pack<k565>(ShadeTable[red[row + i]][(v >> 10) & 31], ShadeTable[green[row + i]][(v >> 5) & 31],
                        ShadeTable[blue[row + i]][v & 31]);
    }
  }
}

template <class Map, bool k565>
void RenderBlocks(const ScreenRect& r, const DrawTarget& t, int32_t level) {
  Map map;
  const std::vector<PlacedLight>& placed = Placed();
  for (int32_t y0 = r.top; y0 < r.bottom; y0 += kBlockHeight) {
    for (int32_t x0 = r.left; x0 < r.right; x0 += kBlockWidth) {
      // The last column and row of blocks are cut to the rectangle: a width of 100 gives blocks of
      // 64 and 36.
      const ScreenRect b{x0, y0, std::min(x0 + kBlockWidth, r.right), std::min(y0 + kBlockHeight, r.bottom)};
      bool lit = false;
      for (const PlacedLight& light : placed) {
        if (!Overlaps(light.footprint, b)) continue;
        if (!lit) {
          const std::size_t pixels = static_cast<std::size_t>(b.Width()) * static_cast<std::size_t>(b.Height());
          // The map is filled only when the first light meets the block, so unlit blocks skip it
          // and go through the shared uniform table. The level is 0..31 and fits the byte memset
          // writes.
          for (auto& plane : map.plane) std::memset(plane, level, pixels);
          lit = true;
        }
        ApplyLight(map, b, light);
      }
      if (lit)
        ShadeWithMap<k565>(t, b, map);
      else
        ShadeUniform<k565>(t, b, level);
    }
  }
}

template <class Map>
void RenderLights(const ScreenRect& rect, const DrawTarget& t, bool coloured) {
  if (!t.Valid()) return;
  const ScreenRect r = IntersectRects(rect, t.bounds);
  if (r.Empty()) return;
  const int32_t level = LightPassLevel();
  // Must come before the test below and RenderBlocks, as both use the list it fills.
  PlaceLights(r, coloured);
  // 5-6-5 output always runs, since every pixel needs converting. In 5-5-5, level 0 with no lights
  // placed would change nothing and is skipped.
  if (Use565())
    RenderBlocks<Map, true>(r, t, level);
  else if (level != 0 || !Placed().empty())
    RenderBlocks<Map, false>(r, t, level);
}

}  // namespace

void RenderColoredLights(const ScreenRect& rect, const DrawTarget& target) {
  RenderLights<ColouredMap>(rect, target, true);
}

void RenderMonoLights(const ScreenRect& rect, const DrawTarget& target) { RenderLights<MonoMap>(rect, target, false); }

// The setting is read on each call, so a change applies from the next pass.
void LightPass(const ScreenRect& rect, const DrawTarget& target) {
  if (Config().coloredLighting)
    RenderColoredLights(rect, target);
  else
    RenderMonoLights(rect, target);
}
