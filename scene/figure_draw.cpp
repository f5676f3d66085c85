// Drawing composed figures: corpses, mobiles and the player's own figure, from the body's frame
// with its shadow, the mount under a rider and the frames of the worn items in layer order.
// Nothing composed is kept between frames: every draw fetches its frames afresh.
#include <algorithm>

#include "core/config.h"
#include "scene/circle_trans.h"
#include "scene/draw_item_drawing.h"
#include "scene/figure_box.h"
#include "scene/figure_rules.h"
#include "scene/land_draw.h"
#include "scene/object_draw.h"
#include "scene/seated_figure.h"
#include "scene/world_draw_hooks.h"
#include "world/body_types.h"
#include "world/container_obj.h"
#include "world/draw_grid.h"
#include "world/mobile.h"
#include "world/player_object.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace {

constexpr int32_t kGraphicCoveringLayers = 8270;

// A worn item's hue word: the fixed hue or its own, grey for a ghost's view, and the partial-hue bit
// for art whose tile flags ask for it.
uint16_t WornHue(const CDynamicObj& item, int32_t fixed, bool grey) {
  uint16_t hue = fixed != kNoFixedHue ? static_cast<uint16_t>(fixed) : item.drawHue;
  if (grey) return kGreyHue;
  if (hue != kGreyHue && (ItemTileFlags(item.drawGraphic) & TileFlag::PartialHue)) hue |= kHueWordPartial;
  return hue;
}

ScreenRect ClipAtFootLine(const ScreenRect& clip, int32_t footY) {
  ScreenRect c = clip;
  c.bottom = std::min(c.bottom, footY - DrawViewY());
  return c;
}

// The worn items of a mobile or the player in the layer order of its facing.
void DrawWornItems(const CMobile& m, const FigureState& state, bool player, int32_t fixed, bool grey, int32_t ax,
                   int32_t ay, const ScreenRect& clip) {
  const CDynamicObj* robe = m.Equipment(22);
  const bool covering = robe && robe->graphic == kGraphicCoveringLayers;
  const bool mirrored = IsMirroredFacing(m.direction);
  const uint8_t* order = EquipmentLayerOrder(m.direction);
  for (int pos = 1; pos < kLayerOrderLength; ++pos) {
    const int layer = order[pos];
    if (layer == kNeverDrawnLayer) continue;
    const CDynamicObj* item = m.Equipment(layer);
    const bool own = item != nullptr;
    if (!item && !player) item = DyingMobileItem(m, layer);
    if (!item || (own && IsLayerHidden(layer, m.equipment))) continue;
    if (covering && HasTileLayer11Or16(item)) continue;
    int anim = ItemAnimationId(item->drawGraphic);
    if (!IsWornAnimId(anim)) continue;
    if (m.graphic == 401 && anim == 538) anim = 986;
    FigureFrame f = MobileFrame(anim, state);
    if (!f.Found()) continue;
    DrawAnimFrame(mirrored, WornHue(*item, fixed, grey), ax, ay, clip, f.entry.Palette(), f.frame);
  }
}

}  // namespace

// The standing or walking figure of a mobile or the player.
void DrawFigure(CMobile& m, const ScreenRect& clipIn) {
  const bool player = m.IsPlayer();
  const uint16_t h0 = BaseHue(DefKind::Body, m.graphic, m.hue);
  if (m.graphic >= kFirstUndrawnBody || (!player && !m.visible)) return;
  if (IsSeatedOnChair(m)) {
    DrawSeated(m, clipIn);
    return;
  }
  const bool hidden = m.statusFlags & 0x80;
  // The player's own figure keeps its hues; the highlight, mark, page and ghost rules are for others.
  const int32_t fixed = player ? (hidden ? kGreyHue : kNoFixedHue) : MobileFixedHue(m);
  const bool ghostView = !player && PlayerIsGhost();
  int32_t ax = 0, foot = 0, ay = 0;
  m.FigureAnchor(ax, foot, ay);
  const ScreenRect clip = DrawingBigMobPart() || m.graphic >= 400 ? clipIn : ClipAtFootLine(clipIn, m.footY);
  const FigureState state = FigureStateOf(m);
  FigureFrame body = MobileFrame(MobileBodyId(m), state);
  if (body.find == FrameFind::NoEntry) return;
  m.animFrameCount = static_cast<uint16_t>(body.entry.frameCount);
  if (body.find == FrameFind::OutOfRange) return;
  if (body.find == FrameFind::NoFrame) {
    m.box = ScreenRect{ax, ay, ax, ay};
    return;
  }
  uint16_t hue = fixed != kNoFixedHue ? static_cast<uint16_t>(fixed) : h0;
  if (ghostView) hue = kGreyHue;
  const bool mirrored = IsMirroredFacing(m.direction);
  const bool bodyShadow = !HasNoShadow(m.graphic) && (!player || (!hidden && !m.IsAltHumanBody()));
  if (bodyShadow) DrawAnimFrameShadow(mirrored, ax, ay, clip, body.frame);
  if (const CDynamicObj* mount = m.Equipment(kMountLayer)) {
    const MountLook look = MountRule(*mount, mount->graphic);
    FigureFrame mf = MobileFrame(look.animId, state);
    if (mf.Found()) {
      DrawAnimFrameShadow(mirrored, ax, ay, clip, mf.frame);
      const bool greyMount = player ? hidden : ghostView;
      DrawAnimFrame(mirrored, greyMount ? kGreyHue : look.hue, ax, ay, clip, mf.entry.Palette(), mf.frame);
      // The mount's lookup may have replaced the body's bytes: the body frame is fetched again.
      body = MobileFrame(m.graphic, state);
      if (!body.Found()) return;
    }
  }
  DrawAnimFrame(mirrored, hue, ax, ay, clip, body.entry.Palette(), body.frame);
  if (IsHumanBody(m.graphic))
    DrawWornItems(m, state, player, player ? kNoFixedHue : fixed, player ? hidden : ghostView, ax, ay, clip);
  DrawAttachedEffects(m, clip);
}



void DrawCorpse(CCorpse& self, const ScreenRect& clipIn) {
  const int body = self.amount;
  const uint16_t h0 = BaseHue(DefKind::Corpse, body, self.hue);
  // While the dying mobile still plays its death, the corpse is not drawn.
  if (body >= kFirstUndrawnBody || IsInDeathLinks(self.serial, 0)) return;
  const int32_t fixed = self.statusFlags & 0x80 ? kGreyHue : kNoFixedHue;
  const ScreenRect clip = DrawingBigMobPart() ? clipIn : ClipAtFootLine(clipIn, self.footY);
  int32_t ax = 0, foot = 0, ay = 0;
  self.FigureAnchor(ax, foot, ay);
  FigureFrame f = CorpseFrame(body, self.direction);
  if (f.find == FrameFind::NoEntry || f.find == FrameFind::OutOfRange) return;
  if (f.find == FrameFind::NoFrame) {
    self.box = ScreenRect{ax, self.footY, ax, self.footY};
    return;
  }
  const bool grey = PlayerIsGhost();
  const uint16_t hueWord = grey ? kGreyHue : fixed != kNoFixedHue ? static_cast<uint16_t>(fixed) : h0;
  const bool mirrored = IsMirroredFacing(self.direction);
  DrawAnimFrame(mirrored, hueWord, ax, self.footY, clip, f.entry.Palette(), f.frame);
  if (!IsHumanBody(body)) return;
  const uint8_t* order = EquipmentLayerOrder(self.direction);
  for (int pos = 0; pos < kLayerOrderLength; ++pos) {
    const int layer = order[pos];
    if (layer == kNeverDrawnLayer || layer == kMountLayer) continue;
    const CDynamicObj* item = CorpseItem(self, layer);
    if (!item) continue;
    const int anim = ItemAnimationId(item->drawGraphic);
    if (!IsWornAnimId(anim)) continue;
    FigureFrame worn = CorpseFrame(anim, self.direction);
    if (!worn.Found()) continue;
    // The corpse's own fixed hue does not reach its items.
    DrawAnimFrame(mirrored, WornHue(*item, kNoFixedHue, grey), ax, self.footY, clip, worn.entry.Palette(), worn.frame);
  }
}

void MoveEquipmentLights(CMobile& self) {
  if (!self.inList) return;
  for (int layer = 0; layer <= kMountLayer; ++layer)
    if (CDynamicObj* worn = self.equipment[layer]; worn && worn->inLightList) DirtyObjectLight(worn);
  // The circle of transparency moves with the player's figure.
  if (Config().useCircleTrans && self.IsPlayer()) DrawHooks().dirtyRect(CircleTrans::Box());
}
