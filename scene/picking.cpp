/*
 * Answers which draw item lies under a point of the view. The point is moved into world pixels
 * once, because item boxes are kept there. Hits rejects by box first, then tests the exact shape
 * by kind: diamond, corpse frame, figure frames or art. These tests repeat the choices made when
 * drawing (undrawn graphics, censored art, hidden layers, replaced animations), so a change on one
 * side needs the same change on the other. PickLandTile ignores shapes and compares distances to
 * box centres.
 */
#include "scene/picking.h"

#include <cstdlib>

#include "core/config.h"
#include "render/art.h"
#include "scene/circle_trans.h"
#include "scene/figure_rules.h"
#include "scene/object_draw.h"
#include "scene/seated_figure.h"
#include "world/body_types.h"
#include "world/container_obj.h"
#include "world/draw_grid.h"
#include "world/draw_item.h"
#include "world/map_manager.h"
#include "world/mobile.h"

namespace {

bool HitsCorpse(const CCorpse& c, int32_t px, int32_t py) {
  // A corpse keeps its body number in amount, so that field is checked and used for the frame.
  if (c.amount >= kFirstUndrawnBody) return false;
  FigureFrame f = CorpseFrame(c.amount, c.direction);
  if (!f.Found()) return false;
  int32_t ax = 0, foot = 0, ay = 0;
  c.FigureAnchor(ax, foot, ay);
  return AnimFrameHitTest(px, py, IsMirroredFacing(c.direction), ax, ay, f.frame);
}

// The body and the worn frames the figure drawing draws (a dying mobile's corpse items aside).
bool HitsMobile(CMobile& m, int32_t px, int32_t py) {
  if (m.graphic >= kFirstUndrawnBody) return false;
  // This call also remembers the chair for the seated code, so it has to come before the seated
  // hit test.
  if (IsSeatedOnChair(m)) return m.HitTestSeated(px, py) != 0;
  const FigureState state = FigureStateOf(m);
  const bool mirrored = IsMirroredFacing(m.direction);
  int32_t ax = 0, foot = 0, ay = 0;
  m.FigureAnchor(ax, foot, ay);
  FigureFrame body = MobileFrame(MobileBodyId(m), state);
  if (body.Found() && AnimFrameHitTest(px, py, mirrored, ax, ay, body.frame)) return true;
  // Worn items are tested on human bodies only; for other bodies the body frame decides.
  if (!IsHumanBody(MobileBodyId(m))) return false;
  const CDynamicObj* robe = m.Equipment(22);
  const bool covering = robe && robe->graphic == 8270;
  const uint8_t* order = EquipmentLayerOrder(m.direction);
  for (int pos = 0; pos < kLayerOrderLength; ++pos) {
    const int layer = order[pos];
    const CDynamicObj* item = m.Equipment(layer);
    if (layer == kNeverDrawnLayer || !item || IsLayerHidden(layer, m.equipment)) continue;
    const bool mount = layer == kMountLayer;
    // A robe slot item with graphic 8270 covers these items, so they cannot be hit through it. The
    // mount is exempt.
    if (!mount && covering && HasTileLayer11Or16(item)) continue;
    int anim = mount ? MountRule(*item, item->graphic).animId : ItemAnimationId(item->drawGraphic);
    if (!mount && !IsWornAnimId(anim)) continue;
    // Body 401 shows animation 986 in place of 538, as the seated figure does.
    if (!mount && m.graphic == 401 && anim == 538) anim = 986;
    FigureFrame f = MobileFrame(anim, state);
    if (f.Found() && AnimFrameHitTest(px, py, mirrored, ax, ay, f.frame)) return true;
  }
  return false;
}

bool HitsObject(const CObj& o, int32_t px, int32_t py) {
  if (IsUndrawnGraphic(o.drawGraphic)) return false;
  const int32_t dx = px - o.box.left, dy = py - o.box.top;
  const ArtImage* art = ObjectArtImage(o);
  if (!art) return InLandDiamond(dx, dy);
  // A second copy of a doubled stack lies 5 pixels right and down.
  return GetArtPixel(*art, dx, dy) != 0 || (o.IsDrawnDoubled() && GetArtPixel(*art, dx - 5, dy - 5) != 0);
}

bool Hits(CDrawItem& item, int32_t px, int32_t py, int excludeLand) {
  // The cheap box test comes first, so pixel lookups run only for items near the point.
  if (!RectHoldsPoint(item.box, px, py) || item.IsCulled() || item.IsBigMobComponent() || item.IsEffect()) return false;
  if (item.IsLandTile()) {
    const HeightCut& cut = MapManager::GetHeightCut();
    // Land above an active height cut cannot be picked.
    if (excludeLand || (cut.on && item.z > cut.height)) return false;
    return InLandDiamond(px - item.box.left, py - item.box.top);
  }
  if (!item.IsWorldObject()) return false;
  CObj& o = static_cast<CObj&>(item);
  // The user clicks through the statics the circle of transparency fades.
  if (Config().useCircleTrans && IsInCircleTrans(&o)) return false;
  // Corpses and mobiles are made of animation frames; what remains is tested through its item art.
  if (o.IsCorpse()) return HitsCorpse(static_cast<const CCorpse&>(o), px, py);
  if (o.IsMobile()) return HitsMobile(static_cast<CMobile&>(o), px, py);
  return HitsObject(o, px, py);
}

// An empty cell gives null, which ends the caller's loop at once.
CDrawItem* TailOf(CDrawItem* head) {
  while (head && head->nextDraw) head = head->nextDraw;
  return head;
}

}  // namespace

// In a 44 x 44 box the centre (22, 22) gives sum 44 and difference 0, so it is inside; (0, 22)
// gives 22 and 22 and just counts; the corner (0, 0) gives sum 0 and is outside.
bool InLandDiamond(int dx, int dy) { return dx + dy > 20 && dx + dy < 66 && std::abs(dy - dx) <= 22; }

CDrawItem* PickDrawItem(int x, int y, int excludeLand) {
  const int32_t px = x + DrawViewX(), py = y + DrawViewY();
  CDrawItem* found = nullptr;
  ForEachDrawCellReverse([&](int, int, CDrawItem* head) {
    // The callback cannot stop the grid walk, so after a hit the remaining cells are passed over
    // here.
    if (found) return;
    for (CDrawItem* item = TailOf(head); item; item = item->prevDraw)
      if (Hits(*item, px, py, excludeLand)) {
        found = item;
        return;
      }
  });
  return found;
}

CDrawItem* PickLandTile(int x, int y) {
  const int32_t px = x + DrawViewX(), py = y + DrawViewY();
  CDrawItem* best = nullptr;
  int32_t bestDistance = 9999;
  ForEachDrawCellReverse([&](int, int, CDrawItem* head) {
    for (CDrawItem* item = head; item; item = item->nextDraw) {
      if (!item->IsLandTile() || !RectHoldsPoint(item->box, px, py)) continue;
      const ScreenRect& b = item->box;
      // Distance is the sum of both axes: a box from (100, 50) to (144, 94) has its centre at
      // (122, 72), so point (130, 70) is 8 + 2 = 10 away.
      const int32_t d = std::abs(px - ((b.left + b.right) >> 1)) + std::abs(py - ((b.top + b.bottom) >> 1));
      // Strictly less, so on a tie the tile met first in the reverse walk stays.
      if (d < bestDistance) {
        bestDistance = d;
        best = item;
      }
    }
  });
  return best;
}
