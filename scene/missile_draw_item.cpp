// The part of an effect filed in the draw grid: its box follows the effect's screen position and
// frame (turned frames get a wider box), and it draws the frame with the effect's hue and blend.
#include "render/draw_target.h"
#include "render/gump_art.h"
#include "render/rotated_sprites.h"
#include "scene/effect_art.h"
#include "scene/missile_gump.h"
#include "world/draw_grid.h"

namespace {

// The frame size of an effect: gump art for lightning, art otherwise; 0 x 0 when missing.
void FrameSize(const CMissileGump& e, int32_t& w, int32_t& h) {
  w = h = 0;
  if (e.randomFrames) {
    GetGumpSize(e.drawnGraphic, w, h);
    return;
  }
  const ArtImage art = EffectArtImage(e.drawnGraphic);
  if (!art.Valid()) return;
  w = art.width;
  h = art.height;
}

}  // namespace

CMissileDrawItem::CMissileDrawItem(CMissileGump* o) : owner(o) {}

CMissileDrawItem::~CMissileDrawItem() {
  if (inList) BaseRemoveFromDrawList(nullptr);
  if (owner && owner->drawPart == this) owner->drawPart = nullptr;
  owner = nullptr;
}

void CMissileDrawItem::CalcScreenRect() {
  if (!owner) {
    box = ScreenRect{};
    return;
  }
  int32_t w = 0, h = 0;
  FrameSize(*owner, w, h);
  const int32_t sx = owner->x, sy = owner->y;
  box = ScreenRect{sx - w / 2, sy - h, sx - w / 2 + w, sy};
  if (owner->angle != 0 && w > 0) RotateBoundingRect(owner->angle, box);
  const int32_t vx = DrawViewX(), vy = DrawViewY();
  box = ScreenRect{box.left + vx, box.top + vy, box.right + vx, box.bottom + vy};
}

void CMissileDrawItem::Draw(const ScreenRect& clip) {
  if (!owner) return;
  const int32_t vx = DrawViewX(), vy = DrawViewY();
  const int32_t left = box.left - vx, top = box.top - vy;
  if (owner->randomFrames) {
    DrawGumpClipped(SpanCopyTransparent, owner->drawnGraphic, clip, left, top, CurrentDrawTarget());
    return;
  }
  const ArtImage art = EffectArtImage(owner->drawnGraphic);
  if (!art.Valid()) return;
  if (owner->angle == 0) {
    DrawEffectFrame(art, left, top, clip, owner->hue, owner->blendLevel);
    return;
  }
  // The turned box in the frame's own coordinates (0, 0 the frame's top-left pixel).
  const int32_t frameLeft = owner->x - art.width / 2, frameTop = owner->y - art.height;
  const ScreenRect bounds{left - frameLeft, top - frameTop, box.right - vx - frameLeft, box.bottom - vy - frameTop};
  DrawEffectFrame(art, left, top, clip, owner->hue, owner->blendLevel, owner->angle, &bounds);
}
