/*
 * Decides how a figure looks before anything is painted: which hue it takes, in what order its
 * worn items go on, which of them are covered, and which animation frame each part uses. Frame
 * lookups turn an animation id and state into a pick, then into entry bytes, then into a parsed
 * frame, and the find value tells the caller how far that got. The hue rules read the session,
 * targeting and hover state at each call, so answers can change between calls.
 */
#include "scene/figure_rules.h"

#include <algorithm>

#include "core/app.h"
#include "net/network.h"
#include "net/session_records.h"
#include "scene/object_draw.h"
#include "scene/world_draw_hooks.h"
#include "world/container_obj.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace {

// Later layers paint over earlier ones. Each table holds layers 1 to 25 once, and 25 must stay
// first because DrawWornItems starts at position 1 to skip the mount.
constexpr uint8_t kOrderFront[kLayerOrderLength] = {25, 5,  4,  3,  24, 13, 8,  9,  14, 15, 19, 7, 23,
                                                   17, 22, 12, 10, 11, 16, 18, 6,  1,  2,  21, 20};
constexpr uint8_t kOrderSide[kLayerOrderLength] = {25, 5,  4,  3,  24, 13, 8,  9,  14, 15, 19, 7, 23,
                                                  17, 22, 12, 10, 11, 16, 18, 6,  1,  21, 20, 2};
constexpr uint8_t kOrderBack[kLayerOrderLength] = {25, 20, 5,  4,  3,  24, 13, 8,  9,  14, 15, 19, 7,
                                                  23, 17, 22, 12, 10, 11, 16, 18, 6,  1,  2,  21};
// Indexed by facing 0 to 7; only facing 3 puts layer 20 beneath the other worn items.
constexpr const uint8_t* kOrders[8] = {kOrderFront, kOrderSide, kOrderSide, kOrderBack,
                                       kOrderSide,  kOrderSide, kOrderFront, kOrderFront};

constexpr uint16_t kNotorietyHues[7] = {0, 89, 63, 946, 946, 144, 34};

// The mount item graphic that shows an aliased mount body.
int MountGraphicOfBody(int body) {
  // The result is an item graphic, not a body, so it still has to go through ItemAnimationId.
  switch (body) {
    case 204: return 16034;
    case 210: return 16035;
    case 218: return 16036;
    case 219: return 16037;
    case 220: return 16038;
    case 226: return 16032;
    case 228: return 16033;
    default: return 16031;
  }
}

// Objects the server marked (packet 0xC4) are listed by the current session, or by the main
// connection's session between network passes.
bool IsMarkedSerial(uint32_t serial) {
  const SessionRecord* s = CurrentSession();
  if (!s) s = FindSessionRecord(NetMainConnection());
  return s && s->serialSet.count(serial) != 0;
}

bool IsPagedSerial(uint32_t serial) {
  const uint32_t paged = WorldDraw().gmPageSerial();
  // 0 and 0xFFFFFFFF both count as no page, so a mobile with either serial never matches.
  return paged != 0 && paged != 0xFFFFFFFFu && paged == serial;
}

}  // namespace

uint16_t BaseHue(DefKind table, int body, uint16_t hue) {
  // A hue of 0 means none of its own; it stays 0 when the table or the entry is missing.
  if (hue != 0) return hue;
  const DefTable* t = DefTableSet::Table(table);
  const DefEntry* e = t ? t->FindEntry(static_cast<uint16_t>(body)) : nullptr;
  return e ? static_cast<uint16_t>(e->hue) : hue;
}

int32_t MobileFixedHue(const CMobile& m) {
  int32_t fixed = kNoFixedHue;
  const CPlayerMobile* p = ThePlayer();
  const bool pointing = CApp::Instance().targeting || (p && p->warMode);
  if (pointing && WorldDraw().hoveredMobile() == &m)
    fixed = GetNotorietyHue(&m);
  else if ((CombatantHighlightSerial() != 0 && m.serial == CombatantHighlightSerial()) ||
           (p && p->hoverSerial != 0 && m.serial == p->hoverSerial))
    fixed = GetNotorietyHue(&m);
  // Order matters from here: a hidden mobile that is marked and paged goes 995, 8, 368. No
  // notoriety hue is 8, so the last test can only see the mark.
  if (m.statusFlags & 0x80) fixed = kGreyHue;
  if (IsMarkedSerial(m.serial)) fixed = kMarkedHue;
  if (IsPagedSerial(m.serial)) fixed = fixed == kMarkedHue ? kMarkedAndPagedHue : kPagedHue;
  return fixed;
}

// The mask drops higher bits of the direction byte: 0x83 gives facing 3.
const uint8_t* EquipmentLayerOrder(int facing) { return kOrders[facing & 7]; }

uint16_t GetNotorietyHue(const CMobile* m) {
  if (!m) return 0;
  const int32_t n = m->GetNotoriety();
  return n >= 0 && n < 7 ? kNotorietyHues[n] : 0;
}

int IsLayerHidden(int layer, const CDynamicObj* const* equipment) {
  if (!equipment) return 0;
  if ((layer == 3 || layer == 4) && equipment[24]) return 1;
  if ((layer == 13 || layer == 19) && equipment[22]) return 1;
  if (layer == 11 && equipment[22] && equipment[22]->graphic == 8270) return 1;
  return 0;
}

int HasTileLayer11Or16(const CDynamicObj* item) {
  if (!item) return 0;
  // Reads the item's graphic, whereas its animation and hue flags come from drawGraphic.
  const int layer = ItemTileLayer(item->graphic);
  return layer == 11 || layer == 16;
}

bool HasNoShadow(int body) {
  return body == 21 || body == 52 || body == 95 || body == 150 || body == 151 || body == 221;
}

CDynamicObj* CorpseItem(const CCorpse& corpse, int layer) {
  if (layer < 0 || layer >= static_cast<int>(std::size(corpse.wornSerials))) return nullptr;
  const uint32_t serial = corpse.wornSerials[layer];
  if (serial == 0) return nullptr;
  // The type is checked before the cast; a listed serial no longer in the contents gives null.
  for (CObj* o = corpse.contentList.Head(); o; o = ContentList::Next(o))
    if (o->IsDynamic() && static_cast<CDynamicObj*>(o)->serial == serial) return static_cast<CDynamicObj*>(o);
  return nullptr;
}

CDynamicObj* DyingMobileItem(const CMobile& m, int layer) {
  if (!(m.serial & 0x80000000u)) return nullptr;
  CDynamicObj* corpse = FindDeathCorpse(m.serial);
  if (!corpse || !corpse->IsCorpse()) return nullptr;
  return CorpseItem(static_cast<const CCorpse&>(*corpse), layer);
}

MountLook MountRule(const CDynamicObj& mount, int unaliasedGraphic) {
  const int body = MountItemToBody(mount.graphic);
  const DefTable* bodyDef = DefTableSet::Table(DefKind::Body);
  const DefEntry* entry = bodyDef ? bodyDef->FindEntry(static_cast<uint16_t>(body)) : nullptr;
  MountLook look;
  if (entry) {
    // With an entry, the aliased body picks the graphic: alias 204 gives 16034, and an unlisted
    // alias gives 16031.
    look.animId = ItemAnimationId(MountGraphicOfBody(DefTableSet::Alias(DefKind::Body, body)));
    look.hue = mount.hue ? mount.hue : static_cast<uint16_t>(entry->hue);
  } else {
    look.animId = ItemAnimationId(unaliasedGraphic);
    look.hue = mount.hue;
  }
  return look;
}

int MobileBodyId(const CMobile& m) { return m.IsAltHumanBody() ? m.graphic - 2 : m.graphic; }

// A later lookup may replace the bytes behind this frame, so draw it first or fetch it again, as
// DrawFigure does after the mount.
FigureFrame LookUpFrame(const AnimPick& pick) {
  FigureFrame f;
  DataEntry bytes = GetAnimEntryBytes(pick.entry);
  if (!bytes.Present()) return f;
  f.entry = ReadAnimEntry(std::span<const uint8_t>(bytes.data, bytes.size));
  // A negative frame still reports a valid entry as OutOfRange, which lets DrawFigure store its
  // frame count.
  if (pick.frame < 0) {
    f.find = f.entry.Valid() ? FrameFind::OutOfRange : FrameFind::NoEntry;
    return f;
  }
  f.find = ReadAnimFrame(f.entry, static_cast<uint32_t>(pick.frame), f.frame);
  return f;
}

FigureFrame MobileFrame(int animId, const FigureState& state) {
  AnimPick pick;
  if (!GetMobileAnimIndex(animId, state, pick)) return {};
  return LookUpFrame(pick);
}

FigureFrame CorpseFrame(int animId, int directionByte) {
  AnimPick pick;
  if (!GetCorpseAnimIndex(animId, directionByte, pick)) return {};
  return LookUpFrame(pick);
}

// The box must already hold a starting rectangle, since edges only move outwards. With ay 100,
// centerY 5 and height 60, the frame spans 35 to 95; a mount 41 wide adds 20 on the right.
void GrowBoxByFrame(ScreenRect& box, const AnimFrame& f, bool mirrored, int32_t ax, int32_t ay, bool mount) {
  const ScreenRect r = PlaceAnimFrame(f, mirrored, ax, ay);
  box.left = std::min(box.left, r.left);
  box.right = std::max(box.right, r.right + (mount ? f.width >> 1 : 0));
  box.top = std::min(box.top, ay - f.centerY - f.height);
  box.bottom = std::max(box.bottom, ay - f.centerY);
}
