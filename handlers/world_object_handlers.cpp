/*
 * Decodes the server's packets about items and mobiles and applies them to the live objects, found
 * by serial. Single-record handlers mostly read all their fields and ask the reader's ok() before
 * they change anything, while the list packets keep the entries read before the data ran out.
 * Mobile packets pass through one shared record, and their moves end in
 * CObjectManager::HandleMove. The player's own object takes a separate path that leaves its
 * position alone. Picking up, rejecting and dropping share the drag record and the drag flag in
 * CObjectManager, and party members are hidden on deletion instead of released, to be shown again
 * later.
 */
#include "handlers/world_object_handlers.h"

#include "core/config.h"
#include "core/ks_report.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "net/network.h"
#include "net/packet_reader.h"
#include "net/session_records.h"
#include "net/world_packets.h"
#include "windows/packet_windows.h"
#include "windows/target_gump.h"
#include "windows/text_manager.h"
#include "windows/window_closing.h"
#include "world/container_obj.h"
#include "world/draw_grid.h"
#include "world/dynamic_obj.h"
#include "world/game_data_links.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/object_pools.h"
#include "world/party.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/tile_data.h"

namespace {

// The top bit of a world item's serial only says that an amount follows, so it is cut off before
// the serial is looked up.
constexpr uint32_t kSerialMask = 0x7FFFFFFFu;
// The highest layer stored in a corpse's wornSerials; pairs with a larger layer are read but not
// kept.
constexpr int kCorpseLayers = 25;
// Upper bound on the layer and serial pairs read from one corpse packet, even when no ending layer
// 0 arrives.
constexpr int kCorpsePairs = 40;
// A mobile with nothing on this layer counts as not mounted.
constexpr int kMountLayer = 25;

// The player's status flags from a mobile packet: the picture is rebuilt around the change and the
// status bars repaint when the flags changed.
void TakePlayerStatusFlags(CPlayerMobile* player, uint8_t flags) {
  // Kept before SetObjectFlags overwrites it, since the comparison below decides about the
  // repaint.
  const uint8_t old = player->statusFlags;
  const bool listed = player->inList != 0;
  // Only a player that was listed is taken out and put back, so this never adds one that was not
  // being drawn.
  if (listed) player->RemoveFromDrawList();
  SetObjectFlags(player, flags);
  if (listed) player->AddToDrawList();
  if (old != flags) PacketWindows().refreshStatusBars(player);
}

// A mobile the server shows again: one kept out of view (a party member) is placed in the world at
// its own cell; one in the world is filed again in the draw grid.
void ShowMobile(CMobile* m) {
  // Undoes the visible = 0 that HandleDeleteObject leaves on a party member. A mobile inside a
  // container gets no placing here; ApplyMobileIncoming takes it out of its holder when needed.
  m->visible = 1;
  if (m->outOfWorld && !m->container)
    m->PlaceInWorld(m->locX, m->locY, m->z);
  else if (!m->container)
    m->AddToDrawList();
}

// The decoded start of a mobile packet, kept apart from ObjectUpdate because the notoriety has no
// place there.
struct MobilePacket {
  uint32_t serial = 0;
  uint16_t body = 0;
  int16_t x = 0, y = 0;
  int8_t z = 0;
  uint8_t direction = 0;
  uint16_t hue = 0;
  uint8_t statusFlags = 0;
  uint8_t notoriety = 0;
};

// The fields 0x77, 0xD2, 0x78 and 0xD3 share, from the serial to the notoriety.
MobilePacket ReadMobilePacket(PacketReader& r) {
  MobilePacket m;
  m.serial = r.U32();
  m.body = r.U16();
  // Coordinates arrive as unsigned words and are taken as signed, so 0xFFFF becomes -1.
  m.x = static_cast<int16_t>(r.U16());
  m.y = static_cast<int16_t>(r.U16());
  m.z = r.I8();
  m.direction = r.U8();
  m.hue = r.U16();
  m.statusFlags = r.U8();
  m.notoriety = r.U8();
  return m;
}

// Leaves the notoriety out, so callers set it themselves through SetNotoriety; fields the packet
// lacks, such as the amount, keep ObjectUpdate's defaults.
ObjectUpdate MobileUpdate(const MobilePacket& m) {
  ObjectUpdate u;
  u.serial = m.serial;
  u.graphic = m.body;
  u.x = m.x;
  u.y = m.y;
  u.z = m.z;
  u.direction = m.direction;
  u.hue = m.hue;
  u.statusFlags = m.statusFlags;
  return u;
}

void ApplyMobileMoving(PacketBytes packet) {
  PacketReader r(packet);
  const MobilePacket m = ReadMobilePacket(r);
  if (!r.ok()) return;
  CDynamicObj* o = GetObjectBySerial(m.serial);
  if (!o) return;  // mobiles are made only by 0x78 and 0xD3
  // Comes before the player branch, so the player's own notoriety is updated too.
  if (o->IsMobile()) static_cast<CMobile*>(o)->SetNotoriety(m.notoriety);
  // For the player only the notoriety and the status flags count; body, cell, direction and hue in
  // this packet are ignored.
  if (o->IsPlayer()) {
    TakePlayerStatusFlags(static_cast<CPlayerMobile*>(o), m.statusFlags);
    return;
  }
  // Shown before the move, so that a party member hidden earlier is back in the world when
  // HandleMove places it.
  if (o->IsMobile()) ShowMobile(static_cast<CMobile*>(o));
  CObjectManager::HandleMove(MobileUpdate(m));
}

// One item of a mobile's equipment list: the one known by the serial is taken out of the world (its
// graphic stays), else a new one is made; then it is worn. A layer outside the table is dropped
// before anything is made.
void WearEquipment(CMobile* mobile, uint32_t itemSerial, uint16_t graphic, uint8_t graphicOffset, int layer,
                   uint16_t hue, bool takeGraphic) {
  if (layer < 0 || layer >= kEquipmentLayers) {
    KSReport::warning("Equipment layer %d of serial 0x%08X is outside the equipment table; dropped.\n", layer,
                      itemSerial);
    return;
  }
  CDynamicObj* item = GetObjectBySerial(itemSerial);
  // Wearing one of these would close a loop in the container chain or hang the player on another
  // mobile.
  if (item && (item == mobile || item->IsPlayer() || mobile->IsInside(item))) {
    KSReport::warning("Equipment serial 0x%08X names the wearer or what holds it; dropped.\n", itemSerial);
    return;
  }
  if (item) {
    item->RemoveFromWorld();
    // True only when HandleWearItem dresses the player. Elsewhere a known item keeps the graphic
    // it already has.
    if (takeGraphic) {
      // The low 14 bits are the graphic: 0x5F00 is stored as 0x1F00.
      item->graphic = graphic & 0x3FFF;
      item->graphicOffset = static_cast<int8_t>(graphicOffset);
      item->drawGraphic = AliasDrawGraphic(item->graphic);
    }
  } else {
    const uint16_t g = graphic & 0x3FFF;
    const auto offset = static_cast<int8_t>(graphicOffset);
    // The container test looks at the graphic with its offset added, because the sum is the tile
    // the item stands for; the two are still handed to the object separately.
    if (IsContainerTile(g + offset))
      item = new CContainerObj(itemSerial, g, offset, true);
    else
      item = NewDynamicObj(itemSerial, g, offset);
  }
  item->hue = NormalizeHue(hue);
  item->UpdateDrawHue();
  // The wearer leaves the draw list while its equipment changes and returns only if it was there
  // before.
  const bool listed = mobile->inList != 0;
  if (listed) mobile->RemoveFromDrawList();
  item->EquipOn(mobile, layer);
  if (listed) mobile->AddToDrawList();
}

// Updates or creates the mobile, dresses it from the equipment list, then shows it and settles the
// mount state. The mobile pointer is held across many world calls, so its liveness is asked again
// before each use that follows them.
void ApplyMobileIncoming(PacketBytes packet, bool extended) {
  PacketReader r(packet);
  const MobilePacket m = ReadMobilePacket(r);
  // The longer form has six more bytes between the notoriety and the equipment list; without this
  // skip they would be read as the first item.
  if (extended) r.Skip(6);
  if (!r.ok()) return;
  // Taken before HandleMove, which can create the object; afterwards a newcomer could not be told
  // from a known mobile.
  const bool known = GetObjectBySerial(m.serial) != nullptr;
  CPlayerMobile* player = ThePlayer();
  const bool isPlayer = IsPlayerSerial(m.serial) && player;
  if (isPlayer)
    TakePlayerStatusFlags(player, m.statusFlags);
  else
    CObjectManager::HandleMove(MobileUpdate(m));
  // Looked up again because HandleMove may just have made it.
  CDynamicObj* o = isPlayer ? player : GetObjectBySerial(m.serial);
  CMobile* mobile = o && o->IsMobile() ? static_cast<CMobile*>(o) : nullptr;
  if (mobile) {
    // Taken out once for the whole equipment list; ShowMobile below files it again with everything
    // worn.
    mobile->RemoveFromDrawList();
    mobile->SetNotoriety(m.notoriety);
  }
  // The equipment list ends at a serial 0 or at the packet's end.
  for (;;) {
    const uint32_t itemSerial = r.U32();
    if (!r.ok() || itemSerial == 0) break;
    uint16_t graphic = r.U16();
    const uint8_t layer = r.U8();
    uint16_t hue = 0;
    // The hue is sent only when the graphic's top bit is set. For 0x9F03 a hue word follows and
    // the graphic becomes 0x1F03; for 0x1F03 the next item starts at once and the hue stays 0.
    if (graphic & 0x8000) hue = r.U16();
    if (!r.ok()) break;
    graphic &= 0x7FFF;
    if (mobile && IsLiveObject(mobile)) WearEquipment(mobile, itemSerial, graphic, 0, layer, hue, false);
  }
  if (!mobile || !IsLiveObject(mobile)) return;

  ShowMobile(mobile);
  // A mobile held by something, with nothing on its own mount layer, now stands on its own: the
  // holder is no longer mounted, and the mobile moves from its holder to its cell in the world.
  if (mobile->container && !mobile->Equipment(kMountLayer)) {
    CObj* holder = mobile->container;
    if (IsLiveObject(holder) && holder->IsDynamic() && static_cast<CDynamicObj*>(holder)->IsMobile())
      static_cast<CMobile*>(holder)->mounted = 0;
    mobile->RemoveFromWorld();
    mobile->PlaceInWorld(mobile->locX, mobile->locY, mobile->z);
  }
  // An open window for this mobile gets fresh values by asking the server for its status again.
  if (CGump* bar = CGumpManager::FindObjectGump(mobile, false, false, CGumpManager::Head(), true)) {
    PacketBuffer p;
    if (bar->object && bar->object->IsDynamic()) {
      BuildStatusRequest(p, kStatusRequestStatus, static_cast<CDynamicObj*>(bar->object)->serial);
      SendPacket(p);
    }
  }
  // Checked on every incoming mobile, not only the player's own packet, since the steps above may
  // have emptied the player's mount layer.
  if (player && !player->Equipment(kMountLayer)) player->mounted = 0;
  // Asks for the name by a single click, but only for a mobile that was unknown before this
  // packet, so repeated packets do not send more clicks.
  if (Config().showIncomingNames && !known && !(m.statusFlags & 0x80) && m.body != 0 && !isPlayer) {
    PacketBuffer p;
    BuildSingleClick(p, m.serial);
    SendPacket(p);
  }
}

// Reads one 19-byte record, shared by the single-item packet and the contents list. The caller
// must ask ok() before using the result.
ContainerItemUpdate ReadContainerItem(PacketReader& r) {
  ContainerItemUpdate c;
  c.serial = r.U32();
  c.graphic = r.U16();
  c.graphicOffset = r.U8();
  c.amount = r.U16();
  c.x = static_cast<int16_t>(r.U16());
  c.y = static_cast<int16_t>(r.U16());
  c.containerSerial = r.U32();
  c.hue = r.U16();
  return c;
}

// The picked-up item made again from the drag record, back where it came from: on the mobile and
// layer it was worn on, in its container at its old place, or in the world. When the wearer or the
// container is gone meanwhile, nothing is made (its old place meant a place inside them).
void RestoreDraggedItem() {
  const DraggedItemRecord& d = CObjectManager::DraggedItem();
  // An item whose serial is already known is left alone, which keeps two objects from sharing one
  // serial.
  if (!d.active || d.serial == 0 || GetObjectBySerial(d.serial)) return;
  CMobile* wearer = d.wearerSerial ? d.Wearer() : nullptr;
  CContainerObj* container = d.containerSerial ? d.Container() : nullptr;
  if ((d.wearerSerial && !wearer) || (d.containerSerial && !container)) return;
  CDynamicObj* item = NewItemForUpdate(d.serial, d.graphic, static_cast<int8_t>(d.graphicOffset));
  item->hue = d.hue;
  item->drawHue = d.drawHue;
  item->amount = d.amount;
  SetObjectFlags(item, d.statusFlags);
  // The position packs x in the low word and y in the high word: 0x00640032 gives x 50 and y 100.
  const int x = static_cast<int16_t>(d.position & 0xFFFF), y = static_cast<int16_t>(d.position >> 16);
  if (wearer) {
    const bool listed = wearer->inList != 0;
    if (listed) wearer->RemoveFromDrawList();
    const bool worn = item->EquipOn(wearer, d.layer);
    if (listed) wearer->AddToDrawList();
    // An item the wearer did not accept has no place to be, so it is released instead of left
    // loose.
    if (!worn) item->Release();
  } else if (container) {
    item->PutInContainer(container, x, y, d.z);
    // Still being out of the world after the call means the container did not take it.
    if (item->outOfWorld) item->Release();
  } else {
    item->PlaceInWorld(x, y, d.z);
  }
}

}  // namespace


// The top bits of the serial, graphic, x and y say which optional fields follow, so they are
// tested while reading and masked off only afterwards. An x of 0x85DC means a direction byte
// follows and x is 1500; a y of 0xC3E8 means both hue and flags follow and y is 1000.
void HandleWorldItem(PacketBytes packet) {
  PacketReader r(packet);
  ObjectUpdate u;
  uint32_t serial = r.U32();
  uint16_t graphic = r.U16();
  if (graphic & 0x8000) u.graphicOffset = r.U8();
  // Without the top bit no amount is sent, and the item counts as one.
  u.amount = (serial & 0x80000000u) ? r.U16() : 1;
  uint16_t x = r.U16();
  uint16_t y = r.U16();
  if (x & 0x8000) u.direction = r.U8();
  u.z = r.I8();
  if (y & 0x8000) u.hue = r.U16();
  if (y & 0x4000) u.statusFlags = r.U8();
  if (!r.ok()) return;
  u.serial = serial & kSerialMask;
  u.graphic = graphic & 0x7FFF;
  u.x = static_cast<int16_t>(x & 0x7FFF);
  u.y = static_cast<int16_t>(y & 0x3FFF);
  if (IsPlayerSerial(u.serial)) return;
  CObjectManager::HandleMove(u);
}

void HandleDeleteObject(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  if (!r.ok() || IsPlayerSerial(serial)) return;
  CDynamicObj* o = GetObjectBySerial(serial);
  if (!o || o->IsPlayer()) return;
  if (o->IsMobile() && IsInDeathLinks(0, o->serial)) return;  // its death animation removes it
  CPlayerMobile* player = ThePlayer();
  // The player's layer 0 holds the dragged item, so its deletion ends the drag.
  if (player && player->Equipment(0) == o) CObjectManager::DragInProgress() = false;
  if (serial == LastTargetSerial())
    for (int kind = 1; kind <= 3; ++kind) PacketWindows().closeTargetGump(kind);
  // The object of a party member survives: it leaves the world, is marked invisible and loses its
  // equipment, and ShowMobile can bring the same object back.
  if (IsPartyMember(Party(), serial)) {
    o->RemoveFromWorld();
    o->visible = 0;
    if (o->IsMobile()) {
      auto* m = static_cast<CMobile*>(o);
      for (int layer = 1; layer <= 25; ++layer)
        if (CDynamicObj* item = m->Equipment(layer)) {
          // The slot is emptied after the release so that it does not keep pointing at the
          // released item.
          item->Release();
          m->SetEquipment(layer, nullptr);
        }
    }
    return;
  }
  // Must come before the release, while the object can still be read.
  CObjectManager::SaveBarks(o);
  o->Release();
}

void HandleMobileMoving(PacketBytes packet) { ApplyMobileMoving(packet); }
void HandleMobileMovingEx(PacketBytes packet) { ApplyMobileMoving(packet); }
void HandleMobileIncoming(PacketBytes packet) { ApplyMobileIncoming(packet, false); }
void HandleMobileIncomingEx(PacketBytes packet) { ApplyMobileIncoming(packet, true); }

void HandleWearItem(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t itemSerial = r.U32();
  const uint16_t graphic = r.U16();
  const uint8_t offset = r.U8();
  const uint8_t layer = r.U8();
  const uint32_t mobileSerial = r.U32();
  const uint16_t hue = r.U16();
  if (!r.ok()) return;
  CPlayerMobile* player = ThePlayer();
  const bool toPlayer = player && IsPlayerSerial(mobileSerial);
  CMobile* mobile = toPlayer ? player : GetMobileBySerial(mobileSerial);
  if (!mobile) return;
  // The last argument lets a known item take the packet's graphic, but only when the player wears
  // it.
  WearEquipment(mobile, itemSerial, graphic, offset, layer, hue, toPlayer);
}

void HandleAddItemToContainer(PacketBytes packet) {
  PacketReader r(packet);
  const ContainerItemUpdate item = ReadContainerItem(r);
  if (!r.ok()) return;
  ContentsLoadingFlag() = false;
  CObjectManager::AddToContainer(item);
}

// Replaces a container's contents. The old ones are deleted once, at the first record, using that
// record's container; an empty list therefore deletes nothing. The loading flag is up while items
// are added and down again before the windows hear of the arrival.
void HandleContainerContents(PacketBytes packet) {
  PacketReader r(packet);
  const int count = r.U16();
  ContentsLoadingFlag() = true;
  uint32_t lastContainer = 0;
  for (int i = 0; i < count; ++i) {
    const ContainerItemUpdate item = ReadContainerItem(r);
    if (!r.ok()) break;
    if (i == 0) {
      CDynamicObj* c = IsPlayerSerial(item.containerSerial) ? ThePlayer() : GetObjectBySerial(item.containerSerial);
      if (c && c->IsContainer()) {
        CObj* holder = c->container;
        if (holder && IsLiveObject(holder) && holder->IsDynamic() && static_cast<CDynamicObj*>(holder)->IsMobile()) {
          // A shop window open on the mobile that holds the container is closed before the
          // contents it shows are deleted.
          CGump* view = static_cast<CDynamicObj*>(holder)->view;
          if (view && PointerRegistry::Instance().Contains(view) && view->IsShopGump()) CloseLiveWindow(view);
        }
        // Asked again because closing the window runs other code in between.
        if (IsLiveObject(c)) static_cast<CContainerObj*>(c)->DeleteContents();
      }
    }
    CObjectManager::AddToContainer(item);
    lastContainer = item.containerSerial;
  }
  ContentsLoadingFlag() = false;
  // Found again by serial, as the objects may have changed while the items were added.
  CDynamicObj* c = IsPlayerSerial(lastContainer) ? ThePlayer() : GetObjectBySerial(lastContainer);
  if (c && c->IsContainer()) PacketWindows().containerContentsArrived(static_cast<CContainerObj*>(c));
}

// The list ends at layer 0, at the pair limit or at the packet's end. Without a known corpse the
// pairs are read and dropped.
void HandleCorpseEquipment(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  CDynamicObj* o = GetObjectBySerial(serial);
  CCorpse* corpse = o && o->IsCorpse() ? static_cast<CCorpse*>(o) : nullptr;
  for (int pair = 0; pair < kCorpsePairs; ++pair) {
    const uint8_t layer = r.U8();
    if (!r.ok() || layer == 0) break;
    const uint32_t item = r.U32();
    if (!r.ok()) break;
    if (corpse && layer <= kCorpseLayers) corpse->wornSerials[layer] = item;
  }
}

void HandleObjectMark(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  const uint8_t flag = r.U8();
  SessionRecord* record = CurrentSession();
  if (!r.ok() || !record) return;
  // This serial stands for all marks: the marked objects are set to repaint first, while the set
  // still names them, and then the set is emptied.
  if (serial == 0xFFFFFFFFu) {
    for (const auto& [marked, unused] : record->serialSet)
      if (CDynamicObj* o = GetObjectBySerial(marked)) DirtyDrawItem(o);
    record->serialSet.clear();
    return;
  }
  CDynamicObj* o = GetObjectBySerial(serial);
  // Marks for unknown objects are not recorded.
  if (!o) return;
  if (flag)
    record->serialSet[serial] = flag;
  else
    record->serialSet.erase(serial);
  DirtyDrawItem(o);
}

void HandlePickUpRejected(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t reason = r.U8();
  // Must run before the record is made inactive below, because it restores only from an active
  // record. Reason 5 restores nothing and shows no text; higher reasons restore without a text.
  if (reason != 5) RestoreDraggedItem();
  CObjectManager::DestroyDragWindow();
  CObjectManager::DragInProgress() = false;
  CObjectManager::DraggedItem().active = false;
  static const char* const kReasons[] = {
      "You can not pick that up.", "That is too far away.", "That is out of sight.",
      "That item does not belong to you.  You'll have to steal it.", "You are already holding an item.",
  };
  if (reason < 5) ShowSystemMessage(0, 3, kReasons[reason]);
}

// Only the flag falls here and on an accepted drop; the drag record is left as it is.
void HandleDragCancel(PacketBytes) { CObjectManager::DragInProgress() = false; }
void HandleDropAccepted(PacketBytes) { CObjectManager::DragInProgress() = false; }

void HandleFightSwing(PacketBytes packet) {
  PacketReader r(packet);
  // The leading byte and the first serial are read only to reach the second one.
  r.U8();
  r.U32();
  const uint32_t defender = r.U32();
  if (r.ok()) PlayerWalk().lastFightSerial = defender;
}

void HandleAttackOk(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  // A short packet or an unknown serial clears the combatant instead of keeping the old one.
  if (CPlayerMobile* p = ThePlayer()) p->combatant = r.ok() ? GetObjectBySerial(serial) : nullptr;
}

void HandleAttackEnded(PacketBytes) {
  if (CPlayerMobile* p = ThePlayer()) p->combatant = nullptr;
}

// Two zeros mean a refused group, zero and one a removal, and the player's serial first means the
// second object joined. Other pairs are ignored.
void HandleGroupStatus(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t first = r.U32();
  const uint32_t second = r.U32();
  CPlayerMobile* player = ThePlayer();
  if (first == 0 && second == 0) {
    if (player) player->AddBark("Illegal group.", 0, 3, 0, 0);
  } else if (first == 0 && second == 1) {
    if (player) player->AddBark("Removed from group.", 0, 3, 0, 0);
  } else if (first != 0 && IsPlayerSerial(first)) {
    if (CDynamicObj* o = GetObjectBySerial(second)) o->AddBark("Now grouped.", 0, 3, 0, 0);
  }
}

void HandleMobileAnimation(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  const uint16_t action = r.U16();
  const uint16_t frames = r.U16();
  const uint16_t repeat = r.U16();
  const uint8_t reverse = r.U8();
  const uint8_t bounce = r.U8();
  const uint8_t delay = r.U8();
  if (!r.ok()) return;
  // Animate takes the delay before the repeat, unlike the order in the packet.
  if (CMobile* m = GetMobileBySerial(serial)) m->Animate(action, frames, delay, repeat, reverse, bounce);
}

void HandleDeathAnimation(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  const uint32_t corpse = r.U32();
  const uint32_t value = r.U32();
  if (!r.ok()) return;
  // The last field is turned around: a value of 0 passes 1, anything else passes 0.
  if (CMobile* m = GetMobileBySerial(serial)) m->Die(corpse, value == 0 ? 1 : 0);
}
