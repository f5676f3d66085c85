/*
 * Runs the short-lived pictures of the world: flights, bursts and lightning. Construction settles
 * the frame range, position and timing, then files a draw part in the grid or links the effect
 * into a mobile's chain. Update then drives it: a flight takes a screen step, StepFrame picks the
 * frame and MoveDrawPart advances the tile position in parallel, while a stationary effect counts
 * down its ticks and is re-filed when its frame changes. Effects delete themselves, so nothing may
 * touch one once a flight step has returned false. The destructor unlinks the effect first and
 * advances its sequence last.
 */
#include "scene/missile_gump.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/ks_report.h"
#include "core/random.h"
#include "gump/gump_manager.h"
#include "scene/effect_sequence.h"
#include "world/anim_data.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/tile_data.h"

namespace {

constexpr uint32_t kLightningFirst = 20000;
constexpr uint32_t kLightningLast = 20009;
constexpr uint32_t kExplosionAtPlace = 14001;
constexpr uint32_t kExplosionAtObject = 14027;
// A flight to an object ends within this many pixels of it on both axes.
constexpr int32_t kArrivalDistance = 24;

// The screen position of a place: the bottom of its tile's art (with the + 43) or its top.
void PlaceOnScreen(const TilePoint& p, int32_t& sx, int32_t& sy, bool artBottom = true) {
  // Place (10, 4, 5) on a map 100 wide gives x = 106 * 22 = 2332 and y = 14 * 22 - 20 = 288, or
  // 331 at the art's bottom, before the view scroll is taken off.
  sx = (p.x - p.y + MapManager::Geometry().mapWidth) * 22 - DrawViewX();
  sy = (p.x + p.y) * 22 - 4 * p.z - DrawViewY() + (artBottom ? 43 : 0);
}

// The centre of an object's screen box.
void CentreOnScreen(const CDrawItem* o, int32_t& sx, int32_t& sy) {
  sx = ((o->box.left + o->box.right) >> 1) - DrawViewX();
  sy = ((o->box.top + o->box.bottom) >> 1) - DrawViewY();
}

TilePoint TileOf(const CDrawItem* o) { return TilePoint{o->locX, o->locY, o->z}; }

// The half turn taken off makes leftward flight the unrotated one: straight left is 128 - 128 = 0,
// straight right is 0 - 128, which wraps to 128 in the byte.
uint8_t AngleOf(double dy, double dx) {
  return static_cast<uint8_t>(RadiansToAngle256(static_cast<float>(std::atan2(dy, dx))) - 128);
}

// The animation-data entry of an effect graphic with frames, or null.
const AnimDataEntry* FramesOf(uint32_t graphic) {
  // Tested before the cast to 16 bits, which would otherwise fold a large graphic onto another
  // graphic's entry.
  if (graphic >= static_cast<uint32_t>(kAnimDataEntryCount)) return nullptr;
  const AnimDataEntry* e = animCrap::Entry(static_cast<uint16_t>(graphic));
  return e && e->frameCount != 0 ? e : nullptr;
}

// An item outside the grid is left alone, so a redraw request never files something that was not
// filed before.
void Refile(CDrawItem* item) {
  if (!item->inList) return;
  item->RemoveFromDrawList();
  item->AddToDrawList();
}

bool IsLiveMobile(const CMobile* m) { return IsLiveObject(m) && !m->destroying; }

// A position with fractions, truncated: to the screen's 32 bits (kept inside them), or to a draw
// item's 16-bit tile field (which wraps, as the packets' 16-bit places do).
int32_t Truncated(double v) {
  // Written as negated comparisons so that a NaN, which fails any comparison, also leaves here
  // instead of reaching the cast.
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (!(v < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(v);
}
int16_t TileField(double v) { return static_cast<int16_t>(Truncated(v)); }

}  // namespace

CMissileGump::CMissileGump() : CGump(0, 0, nullptr, nullptr, 0, 0, 0) { debugName = "missile gump"; }

// A graphic whose tile has quality 4 runs from g to g + 3. With animation data lastGraphic stays
// at g, because StepFrame then follows the offset table and not the range.
void CMissileGump::SetFrameRange(uint32_t g, bool movingWithFixedDirection) {
  firstGraphic = g;
  if (const AnimDataEntry* e = FramesOf(g)) {
    dataDrivenFrames = true;
    frameDelay = e->startDelay;
    frameIndex = 0;
    drawnGraphic = g + static_cast<uint32_t>(static_cast<int32_t>(e->offsets[0]));
    lastGraphic = g;
    return;
  }
  drawnGraphic = g;
  // A tile of no frames (quality 0) shows its one graphic rather than the one before it.
  const uint32_t frames = std::max<uint32_t>(ItemTile(static_cast<int32_t>(std::min<uint32_t>(g, 0x7FFFFFFF))).quality, 1);
  lastGraphic = movingWithFixedDirection ? g : g + frames - 1;
}

CMissileGump::CMissileGump(const EffectEnd& source, const EffectEnd& to, const EffectLook& look, uint8_t speed,
                           bool fixedDirection, bool explodeOnArrival)
    : CMissileGump() {
  hue = look.hue;
  blendLevel = look.blendLevel;
  SetFrameRange(look.graphic, fixedDirection);

  int32_t sx = 0, sy = 0;
  TilePoint from;
  if (source.mobile) {
    CentreOnScreen(source.mobile, sx, sy);
    from = TileOf(source.mobile);
  } else {
    PlaceOnScreen(source.place, sx, sy);
    from = source.place;
  }
  x = sx;
  y = sy;
  exactX = sx;
  exactY = sy;

  if (to.mobile) {
    targetObject = to.mobile;
    target = TileOf(to.mobile);
    CentreOnScreen(to.mobile, targetScreenX, targetScreenY);
  } else {
    target = to.place;
    PlaceOnScreen(to.place, targetScreenX, targetScreenY);
  }
  const double dx = targetScreenX - sx, dy = targetScreenY - sy;
  angle = fixedDirection ? 0 : AngleOf(dy, dx);
  autoAngle = !fixedDirection;
  // Whole numbers: a speed of 125 or more and a flight past 254 steps keep their counts.
  speedFactor = (speed + 3) * 2;
  // Replaces the start delay SetFrameRange may have set, so a flight changes frame on its first
  // tick; data-driven frames take their own interval from then on.
  frameDelay = 1;
  frameCounter = 0;
  explode = explodeOnArrival;

  drawPart = new CMissileDrawItem(this);
  drawPart->exactX = from.x;
  drawPart->exactY = from.y;
  drawPart->exactZ = from.z;
  if (!to.mobile) {
    // At speed 5 a flight of 205 pixels takes 205 / 20 = 10 steps and gets 11 ticks: it is shown
    // at the target after the tenth and ends on the eleventh. A distance too short for one step
    // leaves the steps at zero and ends on the first tick.
    const int32_t distance = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
    const int32_t n = distance / (2 * speed + 10);
    if (n > 0) {
      stepX = dx / n;
      stepY = dy / n;
      drawPart->stepX = static_cast<double>(target.x - from.x) / n;
      drawPart->stepY = static_cast<double>(target.y - from.y) / n;
      drawPart->stepZ = static_cast<double>(target.z - from.z) / n;
    }
    ticksLeft = n + 1;
  } else {
    // A flight to a mobile has no step count, since the target can move; FlyToObject ends it by
    // nearness. Speed 5 gives 16 pixels a tick, and the tile steps are scaled by the same pixel
    // distance so both positions advance at one rate.
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance > 0) {
      stepX = dx / distance * speedFactor;
      stepY = dy / distance * speedFactor;
      drawPart->stepX = (target.x - from.x) * speedFactor / distance;
      drawPart->stepY = (target.y - from.y) * speedFactor / distance;
      drawPart->stepZ = (target.z - from.z) * speedFactor / distance;
    }
    ticksLeft = 0;
  }
  // Filed last, because the draw part's box is worked out from x, y, angle and drawnGraphic.
  PlaceDrawPart(from);
}

void CMissileGump::SetUpBurst(const EffectLook& look, const BurstTiming& timing) {
  hue = look.hue;
  blendLevel = look.blendLevel;
  SetFrameRange(look.graphic, false);
  // A duration of 0 counts down from 256.
  ticksLeft = timing.duration == 0 ? 256 : timing.duration;
  // A byte: a speed above 11 gives a very long delay.
  if (!dataDrivenFrames) frameDelay = static_cast<uint8_t>(11 - timing.speed);
  // A reversed burst still starts on its first graphic: over 100 to 103 it shows 100, 103, 102,
  // 101, 100. With ping-pong as well, its first change turns it upwards to 101.
  backwards = timing.reverse;
  pingPong = timing.pingPong;
  stationary = true;
}

CMissileGump::CMissileGump(const TilePoint& place, const EffectLook& look, const BurstTiming& timing)
    : CMissileGump() {
  SetUpBurst(look, timing);
  target = place;
  PlaceOnScreen(place, x, y);
  exactX = x;
  exactY = y;
  drawPart = new CMissileDrawItem(this);
  PlaceDrawPart(place);
}

CMissileGump::CMissileGump(CMobile* mobile, const EffectLook& look, const BurstTiming& timing) : CMissileGump() {
  SetUpBurst(look, timing);
  // Without a mobile the burst has neither a draw part nor an attachment, so its first Update
  // deletes it.
  if (!mobile) return;
  targetObject = mobile;
  target = TileOf(mobile);
  attached = true;
  CMissileGump** link = &mobile->effects;
  while (*link) link = &(*link)->attachedNext;
  *link = this;
  // The figure is drawn again with its new effect (a burst of one frame would otherwise show only
  // once the figure is redrawn for another reason).
  Refile(mobile);
}

CMissileGump* CMissileGump::Lightning(CMobile* mobile) {
  if (!mobile) return nullptr;
  // The tile is read once, so the bolt stays where it struck if the mobile walks on.
  return LightningAt(TileOf(mobile));
}

CMissileGump* CMissileGump::LightningAt(const TilePoint& place) {
  auto* e = new CMissileGump();
  e->firstGraphic = kLightningFirst;
  e->lastGraphic = kLightningLast;
  e->drawnGraphic = kLightningFirst + static_cast<uint32_t>(RandomInt(10));
  e->randomFrames = true;
  e->ticksLeft = 6;
  e->frameDelay = 1;
  e->stationary = true;
  e->target = place;
  PlaceOnScreen(place, e->x, e->y, false);
  e->exactX = e->x;
  e->exactY = e->y;
  e->drawPart = new CMissileDrawItem(e);
  e->PlaceDrawPart(place);
  return e;
}

CMissileGump::~CMissileGump() {
  // Both links are cut before the delete, so the draw part's destructor finds no owner to write
  // back to.
  if (CMissileDrawItem* part = drawPart) {
    drawPart = nullptr;
    part->owner = nullptr;
    delete part;
  }
  // The chain is walked only while the mobile is live; EndEffectsOf clears the attached flag
  // beforehand to skip this for a mobile that is going.
  if (attached && targetObject && IsLiveMobile(targetObject)) {
    CMissileGump** link = &targetObject->effects;
    while (*link && *link != this) link = &(*link)->attachedNext;
    if (*link) *link = attachedNext;
    Refile(targetObject);
  }
  attachedNext = nullptr;
  targetObject = nullptr;
  // Cleared before the call, so whatever the sequence does next cannot reach it through this dying
  // effect.
  CSequence* s = sequence;
  sequence = nullptr;
  if (s) AdvanceSequence(s);
}

void CMissileGump::PlaceDrawPart(const TilePoint& at) {
  drawPart->exactX = at.x;
  drawPart->exactY = at.y;
  drawPart->exactZ = at.z;
  drawPart->locX = static_cast<int16_t>(at.x);
  drawPart->locY = static_cast<int16_t>(at.y);
  drawPart->z = static_cast<int16_t>(at.z);
  drawPart->AddToDrawList();
}

// The target's screen position must move too: FlyToObject recomputes it only when the target
// changes tile. The draw part's tile position does not depend on the scroll.
void CMissileGump::Shift(int dx, int dy) {
  x += dx;
  y += dy;
  restoreX += dx;
  restoreY += dy;
  exactX += dx;
  exactY += dy;
  targetScreenX += dx;
  targetScreenY += dy;
}

void CMissileGump::Explode(const TilePoint& at, uint32_t graphic, uint8_t duration) {
  // Speed 10 gives a frame delay of 11 - 10 = 1 where no animation data sets it, and the burst
  // keeps the flight's hue and blend.
  auto* burst = new CMissileGump(at, EffectLook{graphic, hue, blendLevel}, BurstTiming{10, duration, false, false});
  burst->AddGump(nullptr, 1);
}

bool CMissileGump::FlyToPlace() {
  exactX += stepX;
  exactY += stepY;
  x = Truncated(exactX);
  y = Truncated(exactY);
  if (--ticksLeft != 0) return true;
  if (explode) Explode(target, kExplosionAtPlace, 13);
  delete this;
  return false;
}

bool CMissileGump::FlyToObject() {
  CMobile* o = targetObject;
  // Comes before any read of the mobile, which may have been destroyed since the last tick.
  if (!IsLiveMobile(o)) {
    KSReport::warning("CMissileGump::Update: the flight's target is gone; the effect ends.\n");
    targetObject = nullptr;
    delete this;
    return false;
  }
  // The course is worked out again only when the target's tile or height changes, starting from
  // the exact position so that no fraction is lost.
  if (o->locX != target.x || o->locY != target.y || o->z != target.z) {
    target = TileOf(o);
    CentreOnScreen(o, targetScreenX, targetScreenY);
    const double dx = targetScreenX - exactX, dy = targetScreenY - exactY;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance > 0) {
      stepX = dx / distance * speedFactor;
      stepY = dy / distance * speedFactor;
      drawPart->stepX = (target.x - drawPart->exactX) * speedFactor / distance;
      drawPart->stepY = (target.y - drawPart->exactY) * speedFactor / distance;
      drawPart->stepZ = (target.z - drawPart->exactZ) * speedFactor / distance;
    } else {
      stepX = stepY = 0;
      drawPart->stepX = drawPart->stepY = drawPart->stepZ = 0;
    }
    if (autoAngle) angle = AngleOf(stepY, stepX);
  }
  // Tested before the step, against the position shown since the last tick. Both axes must be
  // near: 24 across and 25 down flies on.
  if (std::abs(targetScreenX - x) <= kArrivalDistance && std::abs(targetScreenY - y) <= kArrivalDistance) {
    if (explode) Explode(TilePoint{target.x, target.y, target.z + 1}, kExplosionAtObject, 9);
    delete this;
    return false;
  }
  exactX += stepX;
  exactY += stepY;
  x = Truncated(exactX);
  y = Truncated(exactY);
  return true;
}

void CMissileGump::StepFrame() {
  // A delay of 3 shows a frame for three ticks; 0 and 1 both change it on each tick.
  if (++frameCounter < frameDelay) return;
  frameCounter = 0;
  if (dataDrivenFrames) {
    const AnimDataEntry* e = FramesOf(firstGraphic);
    if (!e) return;
    frameDelay = e->interval;
    if (++frameIndex >= e->frameCount) frameIndex = 0;
    drawnGraphic = firstGraphic + static_cast<uint32_t>(static_cast<int32_t>(e->offsets[frameIndex & 63]));
  } else if (randomFrames) {
    drawnGraphic = firstGraphic + static_cast<uint32_t>(RandomInt(static_cast<int>(lastGraphic - firstGraphic + 1)));
  } else if (lastGraphic <= firstGraphic) {
    // Fewer than two frames: ping-pong or not, the one frame stays.
    drawnGraphic = firstGraphic;
  } else if (backwards) {
    if (drawnGraphic <= firstGraphic) {
      if (pingPong) {
        drawnGraphic = firstGraphic + 1;
        backwards = false;
      } else {
        drawnGraphic = lastGraphic;
      }
    } else {
      --drawnGraphic;
    }
  } else if (drawnGraphic >= lastGraphic) {
    // The end frames are not repeated: 100 to 102 plays 100, 101, 102, 101, 100, 101.
    if (pingPong) {
      drawnGraphic = lastGraphic - 1;
      backwards = true;
    } else {
      drawnGraphic = firstGraphic;
    }
  } else {
    ++drawnGraphic;
  }
}

void CMissileGump::MoveDrawPart() {
  CMissileDrawItem* p = drawPart;
  p->exactX += p->stepX;
  p->exactY += p->stepY;
  p->exactZ += p->stepZ;
  // Taken out while locX and locY still name the old cell, and filed again once they name the new
  // one.
  p->RemoveFromDrawList();
  p->locX = TileField(p->exactX);
  p->locY = TileField(p->exactY);
  p->z = TileField(p->exactZ);
  p->AddToDrawList();
}

void CMissileGump::Refresh() {
  if (drawPart)
    Refile(drawPart);
  else if (attached && IsLiveMobile(targetObject))
    Refile(targetObject);
}

void CMissileGump::Update() {
  const uint32_t before = drawnGraphic;
  if (!drawPart) {
    // A burst on a mobile has none; any other effect has lost its draw part (a purge of its cell).
    if (!attached || !IsLiveMobile(targetObject)) {
      delete this;
      return;
    }
  } else if (!stationary) {
    // The target pointer alone chooses the kind of flight. An effect told to forget its target
    // must therefore be deleted at once, or it would go on as a flight to a place with no ticks
    // set.
    if (targetObject ? !FlyToObject() : !FlyToPlace()) return;
  }
  StepFrame();
  if (!stationary) {
    MoveDrawPart();
    return;
  }
  if (--ticksLeft == 0) {
    delete this;
    return;
  }
  // A flight is re-filed on each tick by its movement; a stationary effect needs it only when the
  // picture differs.
  if (drawnGraphic != before) Refresh();
}

void EndEffectsOf(CMobile* mobile) {
  if (!mobile) return;
  // The chain is detached first and each link's successor is read before the delete. With attached
  // cleared, the destructors neither search the mobile's chain nor re-file it.
  CMissileGump* chain = mobile->effects;
  mobile->effects = nullptr;
  while (chain) {
    if (!IsLiveObject(chain)) break;
    CMissileGump* effect = chain;
    chain = effect->attachedNext;
    effect->attachedNext = nullptr;
    effect->attached = false;
    effect->ForgetTarget();
    delete effect;
  }
  // Flights are not in the mobile's chain, so they are found by going through the gumps for those
  // that still point at it.
  CGumpManager::CloseGumpsWhere([mobile](CGump* g) {
    if (!g->IsMissileGump()) return false;
    auto* effect = static_cast<CMissileGump*>(g);
    if (effect->targetObject != mobile) return false;
    effect->attached = false;
    effect->ForgetTarget();
    return true;
  });
}
