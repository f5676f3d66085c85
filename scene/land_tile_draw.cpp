// The drawing side of the land draw items: the flat diamond, and the sloped cell's lighting and
// its two textured triangles.
#include <algorithm>
#include <cstring>
#include <vector>

#include "render/draw_target.h"
#include "scene/culling.h"
#include "scene/draw_item_drawing.h"
#include "scene/land_draw.h"
#include "world/def_tables.h"
#include "world/draw_grid.h"
#include "world/land_tiles.h"
#include "world/map_manager.h"
#include "world/player_movement.h"
#include "world/tile_data.h"

namespace {

// Land id 2 is never drawn.
constexpr uint16_t kHiddenLand = 2;

uint16_t DrawnLandId(uint16_t landId) { return static_cast<uint16_t>(DefTableSet::Alias(DefKind::Art, landId)); }

}  // namespace

void DrawFlatLandTile(CFlatLandTile& self, const ScreenRect& clip) {
  const uint16_t id = DrawnLandId(self.landId);
  if (id == kHiddenLand) return;
  const int32_t x = self.box.left - DrawViewX(), y = self.box.top - DrawViewY();
  if (PlayerIsGhost())
    DrawLandTileGrey(id, x, y, clip);
  else
    DrawLandTile(id, x, y, clip);
}

namespace {

// The cell's two triangles with its box's left at l and its row's top at t of the current draw
// target.
void DrawTriangles(const CSlopedLandTile& self, const LandTexture& texture, int32_t l, int32_t t, const ScreenRect& clip,
                   bool grey, const HeightCut& cut, std::vector<RasterSpan>* spans = nullptr) {
  // The vertices reach a pixel or two past the exact diamond, so neighbours leave no gaps.
  LandVertex corner[4] = {{l + 22, t - 4 * self.corners[0] - 1, 0, self.cornerLights[0]},
                          {l + 46, t - 4 * self.corners[1] + 22, 1, self.cornerLights[1]},
                          {l + 23, t - 4 * self.corners[2] + 45, 2, self.cornerLights[2]},
                          {l, t - 4 * self.corners[3] + 22, 3, self.cornerLights[3]}};
  LandVertex v[2][3];
  bool drawn[2];
  for (int i = 0; i < 2; ++i) {
    drawn[i] = !(cut.on && self.corners[self.highCorners[i]] > cut.height);
    // Without the height cut, a cell whose left corner alone stands more than 20 higher moves the
    // second triangle's top vertex one pixel right.
    const int8_t* c = self.corners;
    if (i == 1 && !cut.on && c[0] == c[1] && c[1] == c[2] && c[3] > c[0] + 20)
      corner[0].x += 1;
    const int32_t* tri = &self.triangles[3 * i];
    for (int k = 0; k < 3; ++k) v[i][k] = corner[tri[k]];
  }
  if (!grey && drawn[0] && drawn[1]) {
    RasterTexturedTrianglePair(texture, v[0], v[1], clip, spans);
    return;
  }
  for (int i = 0; i < 2; ++i) {
    if (!drawn[i]) continue;
    if (grey)
      RasterTexturedTriangleGrey(texture, v[i], clip);
    else
      RasterTexturedTriangle(texture, v[i], clip, spans);
  }
}

LandSpriteKey KeyOf(const CSlopedLandTile& self, uint16_t textureId, const LandTexture& texture) {
  LandSpriteKey k;
  k.textureId = textureId;
  k.texels = texture.texels;
  k.textureSize = texture.size;
  for (int i = 0; i < 4; ++i) {
    k.lights[i] = self.cornerLights[i];
    k.corners[i] = self.corners[i];
  }
  for (int i = 0; i < 6; ++i) k.triangles[i] = self.triangles[i];
  return k;
}

// Copies a run of a cell's row (tens of pixels): in eight-pixel pieces, the last one overlapping,
// without the call of a library copy.
inline void CopyRun(uint16_t* dst, const uint16_t* src, int32_t n) {
  if (n >= 8) {
    for (int32_t i = 0; i + 8 < n; i += 8) std::memcpy(dst + i, src + i, 16);
    std::memcpy(dst + n - 8, src + n - 8, 16);
    return;
  }
  if (n & 4) {
    std::memcpy(dst, src, 8);
    dst += 4;
    src += 4;
  }
  if (n & 2) {
    std::memcpy(dst, src, 4);
    dst += 2;
    src += 2;
  }
  if (n & 1) *dst = *src;
}

// Room around the vertices for the edges' rounding.
constexpr int32_t kSpriteMargin = 4;

// Rasterizes the cell, unclipped, into a scratch image and keeps the columns its triangles drew,
// row by row. The triangles' fixed point moves with whole pixels, so the runs copied anywhere later
// are the pixels the triangles would draw there.
void BuildSprite(CSlopedLandTile& self, const LandTexture& texture) {
  int32_t top = 0, bottom = 0;
  const int32_t rowOf[4] = {-1, 22, 45, 22};
  for (int i = 0; i < 4; ++i) {
    const int32_t y = rowOf[i] - 4 * self.corners[i];
    if (i == 0 || y < top) top = y;
    if (i == 0 || y > bottom) bottom = y;
  }
  const int32_t width = 47 + 2 * kSpriteMargin, height = bottom - top + 1 + 2 * kSpriteMargin;
  const int32_t ox = kSpriteMargin, oy = kSpriteMargin - top;
  static std::vector<uint16_t> scratch;
  static std::vector<RasterSpan> spans;
  scratch.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  spans.clear();
  const DrawTarget saved = CurrentDrawTarget();
  SetDrawTarget(MakeImageTarget(scratch.data(), width, height));
  DrawTriangles(self, texture, ox, oy, ScreenRect{0, 0, width, height}, false, HeightCut{}, &spans);
  SetDrawTarget(saved);

  // The pass drew one or two spans a row, top to bottom: a row's two join when they touch (the
  // second drew over the first where they overlap).
  static std::vector<RasterSpan> rows;
  rows.assign(static_cast<size_t>(height) * 2, RasterSpan{0, 0, 0});
  for (const RasterSpan& span : spans) {
    RasterSpan* at = &rows[static_cast<size_t>(span.y) * 2];
    if (at[0].to > at[0].from) ++at;
    *at = span;
  }
  LandSprite& s = self.sprite;
  s.runs.clear();
  int32_t total = 0;
  auto keep = [&](int32_t y, int32_t from, int32_t to) {
    s.runs.push_back(LandSpriteRun{y, from, to - from, total});
    total += to - from;
  };
  for (int32_t y = 0; y < height; ++y) {
    RasterSpan a = rows[static_cast<size_t>(y) * 2], b = rows[static_cast<size_t>(y) * 2 + 1];
    if (a.to <= a.from) continue;
    if (b.to <= b.from) {
      keep(y, a.from, a.to);
      continue;
    }
    if (b.from < a.from) std::swap(a, b);
    if (b.from <= a.to) {
      keep(y, a.from, std::max(a.to, b.to));
    } else {
      keep(y, a.from, a.to);
      keep(y, b.from, b.to);
    }
  }
  s.pixels.resize(static_cast<size_t>(total));
  for (LandSpriteRun& run : s.runs) {
    CopyRun(s.pixels.data() + run.first, scratch.data() + static_cast<size_t>(run.y) * static_cast<size_t>(width) + run.x,
            run.count);
    run.y -= oy;
    run.x -= ox;
  }
  s.state = LandSprite::State::kKept;
}

void DrawSprite(const LandSprite& s, int32_t l, int32_t t, const ScreenRect& clipIn) {
  const DrawTarget& target = CurrentDrawTarget();
  if (!target.Valid()) return;
  const ScreenRect clip = IntersectRects(clipIn, target.bounds);
  if (clip.Empty()) return;
  for (const LandSpriteRun& run : s.runs) {
    const int32_t y = t + run.y;
    if (y < clip.top) continue;
    if (y >= clip.bottom) break;
    const int32_t x = l + run.x;
    const int32_t from = std::max(x, clip.left), to = std::min(x + run.count, clip.right);
    if (to <= from) continue;
    CopyRun(target.At(from, y), s.pixels.data() + run.first + (from - x), to - from);
  }
}

}  // namespace

void DrawSlopedLandTile(CSlopedLandTile& self, const ScreenRect& clip) {
  const uint16_t id = DrawnLandId(self.landId);
  if (self.backFacing || id == kHiddenLand) return;
  const uint16_t textureId = LandTile(id).texture;
  if (textureId == 0 || textureId >= 4096) return;
  const LandTexture texture = GetLandTexture(textureId);
  if (!texture.Valid()) return;
  const int32_t l = self.box.left - DrawViewX(), t = self.isoY * 22 - DrawViewY();
  const HeightCut& cut = MapManager::GetHeightCut();
  // The ghost's grey and the height cut are drawn as they come; the plain cell from its sprite from
  // its second drawing on.
  const bool grey = PlayerIsGhost();
  if (grey || cut.on) {
    DrawTriangles(self, texture, l, t, clip, grey, cut);
    return;
  }
  LandSprite& sprite = self.sprite;
  const LandSpriteKey key = KeyOf(self, textureId, texture);
  if (sprite.state == LandSprite::State::kNone || !(sprite.key == key)) {
    sprite.key = key;
    sprite.state = LandSprite::State::kSeen;
    DrawTriangles(self, texture, l, t, clip, false, cut);
    return;
  }
  if (sprite.state == LandSprite::State::kSeen) BuildSprite(self, texture);
  DrawSprite(sprite, l, t, clip);
}
