/*
 * Works out the screen box a corpse or mobile covers. CalcFigureScreenRect picks the path by kind;
 * each path places the body frame first, since that sets the box which worn items then enlarge. A
 * mobile's box also takes in its shadow, its mount and, last of all, its attached effects, whose
 * margins are measured against the size reached by then. DrawAttachedEffects later centres the
 * effects on that same box.
 */
#include "scene/figure_box.h"

#include <algorithm>

#include "scene/figure_rules.h"
#include "scene/missile_gump.h"
#include "scene/seated_figure.h"
#include "world/body_types.h"
#include "world/container_obj.h"
#include "world/mobile.h"

namespace {

// A box without width or height, used where no body image can be placed.
ScreenRect AnchorPoint(int32_t ax, int32_t ay) { return ScreenRect{ax, ay, ax, ay}; }

// The body frame's box, and the cell shift it gives: how many cells to the right along its row the
// figure's image reaches.
void BoxByBodyFrame(CContainerObj& figure, const AnimFrame& frame, bool mirrored, int32_t ax, int32_t ay) {
  figure.box = PlaceAnimFrame(frame, mirrored, ax, ay);
  // The 22 is half of a 44-pixel cell. A right edge 70 pixels past the anchor gives a reach of 92
  // and a shift of 2; a reach of 44 or less gives 0. Items added to the box later do not change
  // the shift.
  const int32_t reach = figure.box.right - ax + 22;
  figure.cellShift = reach > 44 ? reach / 44 : 0;
}

}  // namespace

void CalcCorpseScreenRect(CCorpse& c) {
  int32_t ax = 0, foot = 0, ay = 0;
  c.FigureAnchor(ax, foot, ay);
  c.footY = foot;
  // A corpse carries its body id in the amount field.
  const int body = c.amount;
  FigureFrame f = body < kFirstUndrawnBody ? CorpseFrame(body, c.direction) : FigureFrame{};
  if (!f.Found()) {
    c.box = AnchorPoint(ax, ay);
    return;
  }
  const bool mirrored = IsMirroredFacing(c.direction);
  BoxByBodyFrame(c, f.frame, mirrored, ax, ay);
  // Other bodies are boxed by the body frame alone.
  if (!IsHumanBody(body)) return;
  for (int layer = 0; layer < kLayerOrderLength; ++layer) {
    if (layer == kNeverDrawnLayer) continue;
    const CDynamicObj* item = CorpseItem(c, layer);
    if (!item) continue;
    const int anim = ItemAnimationId(item->graphic);
    if (!IsWornAnimId(anim)) continue;
    FigureFrame worn = CorpseFrame(anim, c.direction);
    if (worn.Found()) GrowBoxByFrame(c.box, worn.frame, mirrored, ax, ay, false);
  }
}

void GrowBoxForAttachedEffects(CMobile& m) {
  m.effectMarginX = m.effectMarginY = 0;
  // Each effect is compared with the box as already grown, so the box ends up fitting the largest
  // one and not the sum of all.
  for (const CMissileGump* e = m.effects; e; e = e->attachedNext) {
    const ArtImage art = EffectArtImage(e->drawnGraphic);
    if (!art.Valid()) continue;
    // Art 80 wide over a box 50 wide gives 30, so 15 on each side. An odd difference rounds down:
    // 31 also adds 15.
    const int32_t d = art.width - m.box.Width();
    if (d > 0) {
      m.box.left -= d >> 1;
      m.box.right += d >> 1;
      m.effectMarginX += d >> 1;
    }
    const int32_t v = art.height - m.box.Height();
    if (v > 0) {
      m.box.top -= v >> 1;
      m.box.bottom += v >> 1;
      m.effectMarginY += v >> 1;
    }
  }
}

void DrawAttachedEffects(const CMobile& m, const ScreenRect& clip) {
  // The effects widened the box equally on both sides, so its centre is still that of the figure
  // with its shadow and equipment.
  const int32_t mx = (m.box.left + m.box.right) >> 1, my = (m.box.top + m.box.bottom) >> 1;
  for (const CMissileGump* e = m.effects; e; e = e->attachedNext) {
    const ArtImage art = EffectArtImage(e->drawnGraphic);
    if (!art.Valid()) continue;
    const int32_t left = mx - (art.width >> 1), top = my - (art.height >> 1);
    DrawEffectArt(e->drawnGraphic, e->angle, ScreenRect{left, top, left + art.width, top + art.height}, clip, e->hue,
                  e->blendLevel);
  }
}

void CalcMobileScreenRect(CMobile& m) {
  // The seated routine takes over here, and none of the steps below run for it.
  if (IsSeatedOnChair(m)) {
    CalcSeatedScreenRect(m);
    return;
  }
  const bool player = m.IsPlayer();
  int32_t ax = 0, foot = 0, ay = 0;
  m.FigureAnchor(ax, foot, ay);
  m.footY = foot;
  if (m.graphic >= kFirstUndrawnBody) {
    m.box = AnchorPoint(ax, ay);
    return;
  }
  const FigureState state = FigureStateOf(m);
  const bool mirrored = IsMirroredFacing(m.direction);
  FigureFrame body = MobileFrame(MobileBodyId(m), state);
  if (body.find == FrameFind::NoEntry) {
    m.box = AnchorPoint(ax, ay);
    return;
  }
  // Stored before the remaining frame checks, so the count is brought up to date even when the
  // current frame is out of range.
  m.animFrameCount = static_cast<uint16_t>(body.entry.frameCount);
  if (body.find == FrameFind::OutOfRange) {
    // Another mobile keeps its last box; the player's shrinks to its anchor.
    if (player) m.box = AnchorPoint(ax, ay);
    return;
  }
  if (body.find == FrameFind::NoFrame) {
    m.box = AnchorPoint(ax, ay);
    return;
  }
  BoxByBodyFrame(m, body.frame, mirrored, ax, ay);
  const bool hidden = m.statusFlags & 0x80;
  // Hiding or an alternative human body removes the shadow's room for the player only. For a frame
  // 60 high with centerY 10 the box grows 35 pixels to the right; a negative centerY counts as 0.
  const bool shadow = !HasNoShadow(m.graphic) && (!player || (!hidden && !m.IsAltHumanBody()));
  // Room for the shadow, which leans to the right.
  if (shadow) m.box.right += (body.frame.height + std::max(body.frame.centerY, 0)) >> 1;
  if (IsHumanBody(m.graphic)) {
    for (int layer = 1; layer <= kMountLayer; ++layer) {
      if (layer == kNeverDrawnLayer) continue;
      // An empty layer of another mobile falls back on DyingMobileItem, while the player's is
      // skipped. Layers hidden by other equipment are left out for the player only.
      const CDynamicObj* item = m.Equipment(layer);
      if (!item && !player) item = DyingMobileItem(m, layer);
      if (!item || (player && IsLayerHidden(layer, m.equipment))) continue;
      const bool mount = layer == kMountLayer;
      // The mount is boxed whatever its animation id: it is drawn whatever it is, and a box that
      // left it out would leave its pixels behind when the figure moves.
      const int anim = mount ? MountRule(*item, player ? item->graphic : item->drawGraphic).animId
                             : ItemAnimationId(item->drawGraphic);
      if (!mount && !IsWornAnimId(anim)) continue;
      // An item without a frame for the body's current state adds nothing to the box.
      FigureFrame worn = MobileFrame(anim, state);
      if (worn.Found()) GrowBoxByFrame(m.box, worn.frame, mirrored, ax, ay, mount);
    }
  }
  // Has to follow the shadow and equipment: run earlier, it would compare the art with a smaller
  // box and record margins that are too large.
  GrowBoxForAttachedEffects(m);
}

// A figure that is neither a corpse nor a mobile keeps the box it has.
void CalcFigureScreenRect(CContainerObj& figure) {
  if (figure.IsCorpse())
    CalcCorpseScreenRect(static_cast<CCorpse&>(figure));
  else if (figure.IsMobile())
    CalcMobileScreenRect(static_cast<CMobile&>(figure));
}
