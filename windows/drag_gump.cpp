/*
 * Shows what is in hand as a window centred on the mouse and decides where a release puts it. Both
 * constructors end in TakeHand, which captures the mouse; from then on a drag runs Step, which
 * moves the window and updates the paperdoll preview, and a left release runs Drop, which goes by
 * the kind of window under the point. An accepted drop deletes this window, and the destructor
 * resets the shared drag state; a refused one leaves the item in hand. Right-button events and
 * ticks are passed to the game view, which the capture would otherwise cut off.
 */
#include "windows/drag_gump.h"

#include <cstdlib>

#include "core/config.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "net/action_packets.h"
#include "net/world_packets.h"
#include "render/art.h"
#include "windows/container_gump.h"
#include "windows/item_actions.h"
#include "windows/item_picture.h"
#include "windows/paperdoll_gump.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace {

constexpr uint32_t kWearable = 0x400000;
constexpr int kBackpackLayer = 21;
// A drop on the ground reaches this many cells from the map centre on each axis.
constexpr int kGroundDropReach = 3;

CDragGump*& DragGumpPointer() {
  static CDragGump* g = nullptr;
  return g;
}

// The picture of the item in hand.
ItemPicture HandPicture(const DraggedItemRecord& r) {
  ItemPicture p;
  // drawGraphic, when set, changes only the picture: the stack and blood tests below still go by
  // the real graphic.
  const int graphic = r.drawGraphic ? r.drawGraphic : r.graphic;
  if (graphic >= 13700 && graphic <= 13729) {
    p.id = graphic - kGamePieceGumpOffset;
    p.gumpArt = true;
  } else if (IsStackArtGraphic(r.graphic)) {
    // The amount picks one of three consecutive pictures: 1 shows the base, 2 to 5 the next, 6 or
    // more the one after. An amount of 3 gives 0x4000 + graphic + 1.
    p.id = 0x4000 + graphic + (r.amount < 2 ? 0 : r.amount <= 5 ? 1 : 2);
  } else {
    // The offset is read as a signed byte, so 0xFF steps back one picture instead of forward 255.
    p.id = 0x4000 + graphic + static_cast<int8_t>(r.graphicOffset);
    p.doubled = r.amount > 1 && (r.tileFlags & TileFlag::Stackable);
  }
  if (!p.gumpArt && !ReadArtImage(GetArt(static_cast<uint32_t>(p.id))).Valid()) p.id = 0x4000;
  const uint16_t hue = r.drawHue ? r.drawHue : r.hue;
  if (!p.gumpArt && hue == 0 && Config().censorBlood && IsBloodArt(r.graphic))
    p.span = &SpanCensorBlood;
  else if (hue != 0)
    SetPictureHue(p, ItemHueIndex(hue), (r.tileFlags & TileFlag::PartialHue) ? &SpanPartialHue : &SpanHue);
  return p;
}

// The item in hand's layer when it is wearable, else -1.
int WearLayer(const DraggedItemRecord& r) {
  const ItemTileData& t = ItemTile(r.graphic);
  // The tile's quality serves as the layer. Zero and values from kEquipmentLayers up become -1, so
  // callers need test only for a negative layer.
  return (t.flags & kWearable) && t.quality > 0 && t.quality < kEquipmentLayers ? t.quality : -1;
}

CPaperdollGump* PaperdollOf(CGump* g) {
  // The click may land on a child of the paperdoll, so the parents are searched; the guard ends
  // the walk after 16 steps even if the chain loops.
  for (int guard = 0; g && guard < 16; g = g->parent, ++guard)
    if (g->IsPaperdollGump()) return static_cast<CPaperdollGump*>(g);
  return nullptr;
}

bool SameStack(const CDynamicObj& stack, const DraggedItemRecord& hand) {
  // Only the stack's hue is normalized here; the hand's is compared as it stands, so the record
  // must already hold a normalized one to match.
  return stack.graphic == hand.graphic && NormalizeHue(stack.hue) == hand.hue &&
         (ItemTileFlags(stack.ArtId()) & TileFlag::Stackable) && (hand.tileFlags & TileFlag::Stackable) &&
         stack.amount > 0 && hand.amount > 0;
}

// The height an item dropped on the picked draw item lands at: land gives the mean of its corners;
// otherwise the items at the point are walked down to the first land or surface, and an impassable
// item on the way refuses the drop.
bool GroundHeight(CDrawItem* picked, int& z) {
  for (CDrawItem* d = picked; d; d = d->prevDraw) {
    if (d->IsLandTile()) {
      // Integer division drops the fraction: corners 0, 0, 5 and 6 sum to 11 and give 2.
      z = (d->GetCornerZ(0) + d->GetCornerZ(1) + d->GetCornerZ(2) + d->GetCornerZ(3)) / 4;
      return true;
    }
    if (!d->IsWorldObject()) continue;
    const uint32_t flags = d->GetTileFlags();
    // Surface is tested before Impassable, so an item with both flags takes the drop on its top: z
    // 10 with height 6 gives 16. An item with neither flag is passed over, and running out of
    // items refuses the drop.
    if (flags & TileFlag::Surface) {
      z = d->z + static_cast<CObj*>(d)->GetHeight();
      return true;
    }
    if (flags & TileFlag::Impassable) return false;
  }
  return false;
}

void SendDropOnObject(uint32_t item, uint32_t target) {
  PacketBuffer p;
  BuildDropItemOnObject(p, item, target);
  SendWindowPacket(p);
}

}  // namespace

CDragGump* TheDragGump() {
  CDragGump* g = DragGumpPointer();
  return g && IsLiveObject(g) ? g : nullptr;
}

CGump* CreateDragGump() { return new CDragGump(); }

CDragGump::CDragGump() : CGump(0, 0, nullptr, nullptr, 1, 1, 1) {
  debugName = "drag gump";
  const ItemPicture p = HandPicture(CObjectManager::DraggedItem());
  int32_t w = 0, h = 0;
  PictureSize(p, w, h);
  if (p.doubled) {
    // A doubled picture is drawn a second time, shifted by kPileShift, so the frame must grow by
    // that much to hold both.
    w += kPileShift;
    h += kPileShift;
  }
  width = stride = w > 0 ? w : 1;
  height = h > 0 ? h : 1;
  DrawPicture(p, SetFrameBitmap(0, width, height), ScreenRect{0, 0, width, height}, 0, 0);
  TakeHand();
}

CDragGump::CDragGump(int art) : CGump(0, 0, nullptr, nullptr, 1, 1, 1) {
  debugName = "generic drag gump";
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  width = stride = w > 0 ? w : 1;
  height = h > 0 ? h : 1;
  gumpsvc::Get().drawGump(&SpanCopyTransparent, art, ScreenRect{0, 0, width, height}, 0, 0,
                          FrameBitmapTarget(SetFrameBitmap(0, width, height)));
  TakeHand();
}

// The common end of both constructors: capture, the window pointer, centred on the mouse, the
// first drag step.
void CDragGump::TakeHand() {
  DragGumpPointer() = this;
  MouseManager::SetCapture(this);
  int mx = 0, my = 0;
  MouseManager::GetMousePos(mx, my);
  x = mx - width / 2;
  y = my - height / 2;
  AddGump(nullptr);
  ResetCursor(0);
  // The position is already centred, so this step moves nothing; it sets the preview when the drag
  // begins over a paperdoll.
  Step(mx, my);
}

CDragGump::~CDragGump() {
  SetPreview(nullptr);
  // Cleared only while it still names this window, so that a later drag window's pointer survives
  // the deletion of an older one.
  if (DragGumpPointer() == this) DragGumpPointer() = nullptr;
  if (CObjectManager::DragWindow() == this) CObjectManager::DragWindow() = nullptr;
  CObjectManager::DragInProgress() = false;
  MouseManager::ReleaseCaptureOf(this);
}

void CDragGump::ForgetPaperdoll(const CPaperdollGump* doll) {
  // Only the pointer is dropped. SetPreview would write to the paperdoll, which this call lets go
  // of untouched.
  if (previewed == doll) previewed = nullptr;
}

void CDragGump::SetPreview(CPaperdollGump* doll) {
  if (doll == previewed) return;
  if (previewed && IsLiveObject(previewed)) {
    previewed->previewLayer = -1;
    previewed->SetDirty();
  }
  previewed = doll;
  if (doll) {
    doll->previewLayer = WearLayer(CObjectManager::DraggedItem());
    doll->SetDirty();
  }
}

CGump* CDragGump::GameViewAt(int sx, int sy, int& gx, int& gy) {
  CGump* under = CGumpManager::GetGumpAt(sx, sy, this);
  // The game view counts only when it is itself the window under the point, so another window over
  // it blocks the forwarding. gx and gy are left unchanged when the answer is null.
  if (!under || !under->IsMapGump()) return nullptr;
  gx = sx;
  gy = sy;
  under->ScreenToGumpCoords(gx, gy);
  return under;
}

void CDragGump::Step(int sx, int sy) {
  // The distance from the window's present corner to the centred one: mouse 100, width 44 and x 70
  // give 100 - 22 - 70 = 8.
  const int dx = sx - width / 2 - x, dy = sy - height / 2 - y;
  if (dx != 0 || dy != 0) MoveGump(dx, dy, true, nullptr, true);
  CPaperdollGump* doll = mailbag ? nullptr : PaperdollOf(CGumpManager::GetGumpAt(sx, sy, this));
  const DraggedItemRecord& r = CObjectManager::DraggedItem();
  const int layer = WearLayer(r);
  // A preview needs an active wearable item and a mobile whose layer is empty. Drop relies on
  // these tests when it sends the equip request for the previewed paperdoll.
  if (doll && (!r.active || layer < 0 || !doll->Mobile() || doll->Mobile()->Equipment(layer))) doll = nullptr;
  SetPreview(doll);
  int gx = 0, gy = 0;
  if (rightHeld)
    if (CGump* view = GameViewAt(sx, sy, gx, gy)) view->HandleMouseDrag(gx, gy);
}

void CDragGump::HandleMouseDrag(int gx, int gy) { Step(gx + x, gy + y); }

void CDragGump::HandleMouseTick() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (IsLiveObject(g) && g->IsMapGump()) {
      g->HandleMouseTick();
      return;
    }
}

void CDragGump::HandleRButtonDown(int gx, int gy) {
  rightHeld = 1;
  int vx = 0, vy = 0;
  if (CGump* view = GameViewAt(gx + x, gy + y, vx, vy)) {
    // The view gets no plain moves during the capture, so it is told the position before the
    // button event that may depend on it.
    view->HandleMouseMove(vx, vy);
    view->HandleRButtonDown(vx, vy);
  }
}

void CDragGump::HandleRButtonUp(int gx, int gy) {
  rightHeld = 0;
  int vx = 0, vy = 0;
  if (CGump* view = GameViewAt(gx + x, gy + y, vx, vy)) {
    view->HandleMouseMove(vx, vy);
    view->HandleRButtonUp(vx, vy);
  }
}

void CDragGump::HandleLButtonUp(int gx, int gy) { Drop(gx + x, gy + y); }

bool CDragGump::DropOnGround(int vx, int vy) {
  CDrawItem* picked = WorldActions().pickDrawItem(vx, vy, 0);
  if (!picked) return false;
  const int cx = picked->locX, cy = picked->locY;
  int z = 0;
  const CPlayerMobile* player = ThePlayer();
  const int32_t px = player ? player->locX : MapManager::CenterX();
  const int32_t py = player ? player->locY : MapManager::CenterY();
  const int32_t pz = player ? player->z : MapManager::CenterZ();
  // Reach is measured from the map centre, but the line of sight runs to the player, or to the
  // centre when there is no player. With the centre at 1000, cells 997 to 1003 are in reach on
  // that axis.
  if (std::abs(cx - MapManager::CenterX()) > kGroundDropReach || std::abs(cy - MapManager::CenterY()) > kGroundDropReach ||
      !GroundHeight(picked, z) || !MapManager::IsLineClear(cx, cy, z, px, py, pz + 12, TileFlag::Impassable)) {
    PlayWindowSound(kRefusalSound);
    return false;
  }
  PacketBuffer p;
  // The height travels as one byte, so a negative z wraps: -5 is sent as 251.
  BuildDropItemOnGround(p, CObjectManager::DraggedItem().serial, static_cast<uint16_t>(cx), static_cast<uint16_t>(cy),
                        static_cast<uint8_t>(z));
  SendWindowPacket(p);
  return true;
}

bool CDragGump::DropInWorld(int vx, int vy) {
  const DraggedItemRecord& r = CObjectManager::DraggedItem();
  CObj* o = CObjectManager::GetObjAtScreenLoc(vx, vy);
  if (!o) return DropOnGround(vx, vy);
  if (!o->IsReachable()) {
    PlayWindowSound(kRefusalSound);
    return false;
  }
  if (o->IsDynamic()) {
    auto* d = static_cast<CDynamicObj*>(o);
    // Mobiles and containers take the item before stacking or surfaces are considered, so a
    // container that is also a surface receives the item inside it, not on top.
    if (d->IsMobile() || d->IsContainer()) {
      SendDropOnObject(r.serial, d->serial);
      return true;
    }
    if (SameStack(*d, r)) {
      PacketBuffer p;
      // A merge is sent with the stack's own position and serial, not the point of the mouse.
      BuildDropItem(p, r.serial, static_cast<uint16_t>(d->locX), static_cast<uint16_t>(d->locY),
                    static_cast<uint8_t>(d->z), d->serial);
      SendWindowPacket(p);
      return true;
    }
  }
  if (o->GetTileFlags() & TileFlag::Surface) return DropOnGround(vx, vy);
  PlayWindowSound(kRefusalSound);
  return false;
}

// The greeting-card mailbag let go: over a mobile in the game view its messenger id goes to the
// server; wherever it is let go the mailbag leaves the hand.
void CDragGump::DropMailbag(CGump* under, int sx, int sy) {
  int gx = sx, gy = sy;
  if (under && under->IsMapGump()) {
    under->ScreenToGumpCoords(gx, gy);
    CObj* o = CObjectManager::GetObjAtScreenLoc(gx, gy);
    if (o && o->IsMobile()) {
      PacketBuffer p;
      BuildMessengerId(p, static_cast<CMobile*>(o)->serial);
      SendWindowPacket(p);
    }
  }
  delete this;
}

void CDragGump::Drop(int sx, int sy) {
  CGump* under = CGumpManager::GetGumpAt(sx, sy, this);
  // Handled before the drop-target test, because the mailbag leaves the hand wherever it is
  // released, even over no window.
  if (mailbag) return DropMailbag(under, sx, sy);
  if (!under || !under->IsDropTarget()) return;
  const DraggedItemRecord& r = CObjectManager::DraggedItem();
  int gx = sx, gy = sy;
  under->ScreenToGumpCoords(gx, gy);
  // With no active item there is nothing to send: a release over the game view just closes the
  // window, and elsewhere it stays.
  if (!r.active) {
    if (under->IsMapGump()) delete this;
    return;
  }
  if (under->IsMapGump()) {
    // After delete this no member may be touched, so each such branch in Drop returns at once.
    if (DropInWorld(gx, gy)) delete this;
    return;
  }
  if (under->IsPaperdollGump()) {
    auto* doll = static_cast<CPaperdollGump*>(under);
    CMobile* wearer = doll->Mobile();
    // The backpack is tried before the preview, so a wearable item released on it goes into the
    // pack and is not worn. A wearer without a pack falls through to the equip test.
    if (wearer && doll->LayerAt(gx, gy, true) == kBackpackLayer) {
      if (CDynamicObj* pack = wearer->Equipment(kBackpackLayer)) {
        SendDropOnObject(r.serial, pack->serial);
        delete this;
        return;
      }
    }
    if (doll == previewed && wearer) {
      const int layer = WearLayer(r);
      SetPreview(nullptr);
      PacketBuffer p;
      BuildEquipRequest(p, r.serial, static_cast<uint8_t>(layer), wearer->serial);
      SendWindowPacket(p);
      delete this;
      return;
    }
  } else if (under->IsContainerGump()) {
    auto* window = static_cast<CContainerGump*>(under);
    CContainerObj* c = window->Container();
    // A container out of reach, or one whose DropItem answers false, falls through to the refusal
    // sound with the item still in hand.
    if (c && c->IsReachable() && window->DropItem(gx, gy)) {
      delete this;
      return;
    }
  } else if (under->IsSpellbookGump() && IsScrollArt(r.graphic) && under->object && under->object->IsDynamic()) {
    SendDropOnObject(r.serial, static_cast<CDynamicObj*>(under->object)->serial);
    delete this;
    return;
  }
  // Reached by refusals from windows other than the game view; DropInWorld plays the sound for its
  // own.
  PlayWindowSound(kRefusalSound);
}
