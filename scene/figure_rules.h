#pragma once
// The rules figures are composed by, shared by their boxes, their drawing, picking and seated
// figures: the equipment layer order by facing, the hidden layers, notoriety hues, the mount rule,
// worn items of corpses and dying mobiles, and the frame lookup of an animation pick.
#include <cstdint>

#include "render/anim_frames.h"
#include "scene/anim_select.h"
#include "world/def_tables.h"

class CCorpse;
class CDynamicObj;
class CMobile;

constexpr int kLayerOrderLength = 25;
constexpr int kMountLayer = 25;
constexpr int kNeverDrawnLayer = 21;
// The layer order of a facing (position 0 is always the mount layer 25).
const uint8_t* EquipmentLayerOrder(int facing);

// Figures whose body is 1000 or more are not drawn.
constexpr int kFirstUndrawnBody = 1000;
// Fixed hues of figures.
constexpr uint16_t kMarkedHue = 8;
constexpr uint16_t kPagedHue = 53;
constexpr uint16_t kMarkedAndPagedHue = 368;

constexpr int32_t kNoFixedHue = -1;
// A figure's own hue, or the ".def" table's hue for its body when it has none.
uint16_t BaseHue(DefKind table, int body, uint16_t hue);
// The fixed hue of a mobile other than the player's, kNoFixedHue when none applies, later rules
// winning: highlighted (under the mouse while targeting or in war mode, or the combatant or the
// player's hover serial) its notoriety hue; hidden 995; marked by the server 8; named by the GM page
// 53, or 368 when also marked.
int32_t MobileFixedHue(const CMobile& mobile);

// 0 for no mobile, else the notoriety table's hue (entry 0 outside 1..6).
uint16_t GetNotorietyHue(const CMobile* mobile);
// 1 when the worn item of that layer is covered by another: 3 and 4 under a layer-24 item, 13 and
// 19 under a layer-22 item, 11 when the layer-22 item is graphic 8270.
int IsLayerHidden(int layer, const CDynamicObj* const* equipment);
// 1 when the item exists and its tile data layer byte is 11 or 16.
int HasTileLayer11Or16(const CDynamicObj* item);
bool HasNoShadow(int body);

// The corpse's worn item of a layer: the object of its contents whose serial is the layer's entry.
CDynamicObj* CorpseItem(const CCorpse& corpse, int layer);
// A dying mobile's item for an empty layer: its death corpse's worn item of that layer.
CDynamicObj* DyingMobileItem(const CMobile& mobile, int layer);

// The mount's look: its animation id and hue. `unaliasedGraphic` is the graphic used when the
// mount body has no "body.def" entry (the item's graphic or its drawn graphic).
struct MountLook {
  int animId = 0;
  uint16_t hue = 0;
};
MountLook MountRule(const CDynamicObj& mount, int unaliasedGraphic);

// The body id a mobile's frames are taken from: bodies 402 and 403 use 400 and 401.
int MobileBodyId(const CMobile& mobile);
// Worn items are boxed and drawn only with animation ids 400 to 999.
inline bool IsWornAnimId(int id) { return id >= 400 && id <= 999; }

// An entry and frame found for an animation pick.
struct FigureFrame {
  AnimEntry entry;
  AnimFrame frame;
  FrameFind find = FrameFind::NoEntry;
  bool Found() const { return find == FrameFind::Found; }
};
FigureFrame LookUpFrame(const AnimPick& pick);
// The frame of a body or item animation id in the figure's state (NoEntry when there is none).
FigureFrame MobileFrame(int animId, const FigureState& state);
FigureFrame CorpseFrame(int animId, int directionByte);

// Grows a box by a frame placed at the anchor (for the mount layer of a mobile the right edge
// reaches a further half frame width).
void GrowBoxByFrame(ScreenRect& box, const AnimFrame& frame, bool mirrored, int32_t ax, int32_t ay, bool mount);
