/*
 * Keeps the client's world objects in step with the server and with the player's position. Server
 * updates look an object up by serial, create it when it is unknown, then queue a step for a
 * mobile or place an item in the world or in a container. The movement pass then advances mobiles
 * and drops what has gone out of range. The object lists, the serial index and the drag state are
 * shared by these paths. Releasing an object can remove others too, so the loops use guarded walks
 * and pointers are checked again after a release.
 */
#include "world/object_manager.h"


#include "core/ks_report.h"
#include "core/memory_manager.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/map_manager.h"
#include "world/multi_manager.h"
#include "world/object_pools.h"
#include "world/object_windows.h"
#include "world/party.h"
#include "world/path_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/serial_index.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace {

struct ManagerState {
  int32_t mobileCount = 0;
  DraggedItemRecord dragged;
  bool dragInProgress = false;
  CGump* dragWindow = nullptr;
  // Serial -> the newest object with that serial; older twins chain through twinNext.
  SerialIndex bySerial;
};
ManagerState& M() {
  static ManagerState m;
  return m;
}

// Only reports; the caller carries on with the object either way.
void ReportInvalid(const CObj* o) {
  if (!VALIDATE_PTR(o))
    KSReport::error(
        "CObjectManager::HandleMove: either pointer 'pObj' is not valid, or the data it points to is not valid. the "
        "program may crash!\n");
}

// Brings a coordinate near the centre across the wrap of the surface.
int32_t WrapNear(int32_t v, int32_t centre, int32_t size) {
  // With size 100 and centre 5, v = 95 lies past 82 and becomes -5; with centre 95, v = 3 becomes
  // 103. Both then lie close to the centre in plain arithmetic. Away from the edges v is returned
  // unchanged.
  if (centre < 18 && v > size - 18) return v - size;
  if (centre >= size - 18 && v <= 18) return v + size;
  return v;
}

// Acts only for the mobile the player is following, and only once it is out of range 3, so small
// moves nearby don't start a new path search.
void FollowStep(CMobile* m) {
  CPlayerMobile* p = ThePlayer();
  if (!p || !p->following || p->followSerial != m->serial || m->IsWithinRange(3)) return;
  int tx = m->locX, ty = m->locY, tz = m->z;
  // The last queued step is where the mobile will end up, while its own location lags behind until
  // the queue is worked off.
  if (m->stepQueueCount > 0) {
    const MobileStep& s = m->stepQueue[m->stepQueueCount - 1];
    tx = s.x, ty = s.y, tz = s.z;
  }
  PathWalker& walker = ThePathWalker();
  // The path being walked is given up before the search for its replacement. If that search fails,
  // walking must be cleared as well, because its path is already gone.
  if (walker.walking) PathManager::FreePath();
  PathNode* goal = PathManager::FindPath(p->locX, p->locY, p->z, tx, ty, tz, 100, 1);
  if (!goal) {
    ShowWorldSystemMessage(0, 3, "Can't get there (follow)");
    walker.walking = false;
    return;
  }
  StartPathWalk(goal, p->direction & 7);
}

}  // namespace

CDynamicObj* NewItemForUpdate(uint32_t serial, uint16_t graphic, int8_t offset) {
  // The order of the tests decides the class: the corpse graphic wins over the tile flags, and an
  // item flagged both as course map and container becomes a course map. The flags are read at
  // graphic plus offset, while the object is given the two separately.
  if (graphic == 8198) return new CCorpse(serial, 8198);
  uint32_t flags = ItemTileFlags(graphic + offset);
  if (flags & TileFlag::CourseMap) return new CCourseMapObj(serial, graphic, offset, true);
  if (flags & TileFlag::Container) return new CContainerObj(serial, graphic, offset, true);
  return NewDynamicObj(serial, graphic, offset);
}

WorldLists& Lists() {
  static WorldLists l;
  return l;
}

int32_t& CObjectManager::MobileCount() { return M().mobileCount; }
DraggedItemRecord& CObjectManager::DraggedItem() { return M().dragged; }
bool& CObjectManager::DragInProgress() { return M().dragInProgress; }
CGump*& CObjectManager::DragWindow() { return M().dragWindow; }

void CObjectManager::DestroyDragWindow() {
  if (!M().dragInProgress) return;
  CGump* window = M().dragWindow;
  // The stored pointer is cleared before the window is closed, so code that runs during the close
  // no longer finds it. The drag itself stays in progress.
  M().dragWindow = nullptr;
  if (window) WindowServices().closeWindow(window);
}

CContainerObj* DraggedItemRecord::Container() const {
  if (!containerSerial) return nullptr;
  // The player is taken directly, since the container serial may be the player's own. IsContainer
  // is checked before the cast because the serial may now belong to another kind of object.
  CDynamicObj* o = IsPlayerSerial(containerSerial) ? ThePlayer() : GetObjectBySerial(containerSerial);
  return o && o->IsContainer() ? static_cast<CContainerObj*>(o) : nullptr;
}

CMobile* DraggedItemRecord::Wearer() const {
  if (!wearerSerial) return nullptr;
  return GetMobileBySerial(wearerSerial);
}

// ---------------------------------------------------------------------------------------------
// Serial lookup

void CObjectManager::IndexSerial(CDynamicObj* obj) {
  // Indexing the same object twice would make it its own twin and turn the chain into a loop.
  if (obj->inSerialIndex) return;
  CDynamicObj* head = M().bySerial.Find(obj->serial);
  obj->twinPrev = nullptr;
  // The new object becomes the head. If A and then B arrive with one serial, the index holds B,
  // and B's twinNext is A.
  obj->twinNext = head;
  if (head) head->twinPrev = obj;
  M().bySerial.Set(obj->serial, obj);
  obj->inSerialIndex = true;
}

void CObjectManager::UnindexSerial(CDynamicObj* obj) {
  if (!obj->inSerialIndex) return;
  if (obj->twinNext) obj->twinNext->twinPrev = obj->twinPrev;
  // An object with a newer twin is not the head, so the index entry stays. When the head goes, the
  // next older twin takes its place: removing B brings A back, and removing A then erases the
  // serial.
  if (obj->twinPrev) {
    obj->twinPrev->twinNext = obj->twinNext;
  } else if (M().bySerial.Find(obj->serial) == obj) {
    if (obj->twinNext)
      M().bySerial.Set(obj->serial, obj->twinNext);
    else
      M().bySerial.Erase(obj->serial);
  }
  obj->twinNext = obj->twinPrev = nullptr;
  obj->inSerialIndex = false;
}

CDynamicObj* GetObjectBySerial(uint32_t serial) {
  CPlayerMobile* p = ThePlayer();
  // Checked first, so the player wins over any indexed object with the same serial.
  if (p && p->serial == serial) return p;
  return M().bySerial.Find(serial);
}

CMobile* GetMobileBySerial(uint32_t serial) {
  CDynamicObj* o = GetObjectBySerial(serial);
  return o && o->IsMobile() ? static_cast<CMobile*>(o) : nullptr;
}

CObj* FindObjectAtHeight(int x, int y, int z) {
  // The top is exclusive: an object at z 10 with height 5 covers 10 to 14, and one of height 0 is
  // never found.
  for (CObj* o = Lists().world.Tail(); o; o = WorldList::Prev(o))
    if (o->locX == x && o->locY == y && o->z <= z && z < o->z + o->GetHeight()) return o;
  return nullptr;
}

CObj* CObjectManager::GetObjAtScreenLoc(int x, int y) {
  CDrawItem* item = WorldActions().pickDrawItem(x, y, 1);
  if (!item) return nullptr;
  if (!VALIDATE_PTR(item)) {
    KSReport::error(
        "CObjectManager::GetObjAtScreenLoc: either pointer 'pItem' is not valid, or the data it points to is not "
        "valid. setting 'pItem = 0'.\n");
    return nullptr;
  }
  return item->IsWorldObject() ? static_cast<CObj*>(item) : nullptr;
}

void SetObjectFlags(CObj* object, uint8_t flags) {
  if (!object || !object->IsDynamic()) return;
  auto* d = static_cast<CDynamicObj*>(object);
  if (d->IsMobile()) {
    auto* m = static_cast<CMobile*>(d);
    // Compares with the old flags, so it must run before they are overwritten below; windows close
    // only when bit 0x80 is newly set, not on each repeat.
    if (!m->IsPlayer() && (flags & 0x80) && !(d->statusFlags & 0x80)) WindowServices().closeWindowsOf(m);
    m->warMode = (flags & 0x40) && !m->IsAltHumanBody() ? 1 : 0;
  }
  d->statusFlags = flags;
}

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void CObjectManager::startup() {
  KSReport::message("CObjectManager::startup: begin.\n");
  TileDataTables& t = TileTables();
  // Both tables get their full size with default entries before the load, so entries the load
  // doesn't fill hold defaults.
  t.land.assign(kTileCount, LandTileData{});
  t.item.assign(kTileCount, ItemTileData{});
  LoadTileData();
  M().dragInProgress = false;
  // Counted from the list, not set to zero, so mobiles that already exist are included.
  M().mobileCount = Lists().mobiles.Count() > 0 ? static_cast<int32_t>(Lists().mobiles.Count()) : 0;
}

void CObjectManager::shutdown() {
  KSReport::trace("CObjectManager::shutdown: begin.\n");
  ClearWorld();
  PurgeDrawMap();  // land tiles and anything else still filed in the grid
  // What the world walk does not reach: objects out of the world or inside containers, the player.
  while (CDynamicObj* o = Lists().serial.Head()) o->Release();
  while (CObj* o = Lists().world.Head()) o->Release();
  while (CPreviewObj* g = Lists().preview.Head()) delete g;
  while (CObj* o = Lists().multiComponents.Head()) o->Release();
  DeletePlayerObject();
  CObjectManager::ClearSavedBarks();
  ClearDeathLinksForTests();
  TileTables() = TileDataTables{};
  // The pools come last, because their blocks can go only when no object made from them remains.
  StaticsPool().FreeBlocksIfUnused();
  ItemPool().FreeBlocksIfUnused();
  FlatLandPool().FreeBlocksIfUnused();
  SlopedLandPool().FreeBlocksIfUnused();
}

void CObjectManager::ResetForTests() {
  shutdown();
  M().bySerial.Clear();
  M().dragged = DraggedItemRecord{};
  M().dragInProgress = false;
  M().dragWindow = nullptr;
  M().mobileCount = 0;
}

// ---------------------------------------------------------------------------------------------
// Server updates

void CObjectManager::HandleMove(const ObjectUpdate& in) {
  ObjectUpdate u = in;
  const MapGeometry& g = MapManager::Geometry();
  if (MapManager::CenterX() < g.wrapWidth) {
    // Near the edge the server's coordinate can lie on the far side of the wrap, so it is moved
    // next to the centre. Skipped when the centre's x is beyond the wrapping width.
    u.x = static_cast<int16_t>(WrapNear(u.x, MapManager::CenterX(), g.wrapWidth));
    u.y = static_cast<int16_t>(WrapNear(u.y, MapManager::CenterY(), g.wrapHeight));
  }
  int multiId = -1;
  uint16_t graphic = u.graphic;
  // Graphics from 0x4000 up carry a multi id: 0x4005 gives multi 5, and the object itself gets
  // graphic 1.
  if (graphic > 0x3FFF) {
    multiId = graphic - 0x4000;
    graphic = 1;
  }
  auto offset = static_cast<int8_t>(u.graphicOffset);

  CDynamicObj* obj = GetObjectBySerial(u.serial);
  bool isNew = false;
  if (obj) {
    ReportInvalid(obj);
    // A plain item leaves the world before its fields change and is placed again below. Mobiles
    // stay, since they move through their step queue, and so do objects with multi components.
    if (!obj->IsMobile() && !obj->multiComponents) obj->RemoveFromWorld();
  } else if (u.serial & 0x40000000u) {
    obj = NewItemForUpdate(u.serial, graphic, offset);
    obj->direction = u.direction;
    obj->hue = NormalizeHue(u.hue);
    obj->UpdateDrawHue();
    obj->amount = u.amount;
    SetObjectFlags(obj, u.statusFlags);
    isNew = true;
  } else {
    // A serial without bit 0x40000000 belongs to a mobile. Bit 7 of the direction is split off as
    // running: 0x83 gives running 1 and direction 3.
    auto* m = new CMobile(u.serial, graphic, offset);
    m->stepOffsetX = m->stepOffsetY = 0;
    m->running = (u.direction & 0x80) ? 1 : 0;
    m->direction = u.direction & 0x7F;
    m->hue = NormalizeHue(u.hue);
    m->UpdateDrawHue();
    m->drawZ = u.z;
    // Placed at once so that the step queued below starts from a real position.
    m->PlaceInWorld(u.x, u.y, u.z);
    SetObjectFlags(m, u.statusFlags);
    m->standing = 0;
    obj = m;
    isNew = true;
  }
  if (!isNew) ReportInvalid(obj);  // a new object was checked by its constructor

  if (obj->IsMobile()) {
    auto* m = static_cast<CMobile*>(obj);
    ObjectUpdate step = u;
    step.graphic = graphic;
    m->QueueStep(step);
    FollowStep(m);
  } else {
    obj->graphicOffset = offset;
    obj->direction = u.direction;
    obj->amount = u.amount;
    SetObjectFlags(obj, u.statusFlags);
    obj->hue = NormalizeHue(u.hue);
    if (multiId < 0) {
      obj->graphic = graphic & 0x3FFF;
      obj->drawGraphic = AliasDrawGraphic(obj->graphic);
      obj->PlaceInWorld(u.x, u.y, u.z);
    } else {
      MultiManager::PlaceComponents(obj, u.x, u.y, u.z, multiId);
    }
    obj->UpdateDrawHue();
  }
  // Only a new object gets saved barks back; one that was already here still has its own.
  if (isNew) RestoreBarks(obj);
  // Must stay last, as obj may not be used after the release. An update that puts an object out of
  // view therefore drops it at once.
  if (!obj->IsInViewRange() && !obj->IsMultiComponent()) obj->Release();
}

void CObjectManager::AddToContainer(const ContainerItemUpdate& item) {
  CDynamicObj* found = IsPlayerSerial(item.containerSerial) ? ThePlayer() : GetObjectBySerial(item.containerSerial);
  // Checked before the old object is touched, so an update for an unknown container leaves the
  // existing item alone.
  if (!found || !found->IsContainer()) return;
  auto* container = static_cast<CContainerObj*>(found);

  if (CDynamicObj* old = GetObjectBySerial(item.serial)) {
    if (old->IsPlayer() || IsPlayerSerial(item.serial)) {
      KSReport::warning("CObjectManager::AddToContainer: an item packet names the player's serial; ignored.\n");
      return;
    }
    // Releasing an object that holds the target container would take the container down with it.
    if (old == container || container->IsInside(old)) {
      KSReport::warning(
          "CObjectManager::AddToContainer: the container is the object being replaced or lies inside it; "
          "ignored.\n");
      return;
    }
    old->Release();
    // The release can still have removed the container, so it is checked again before the new item
    // goes in.
    if (!IsLiveObject(container)) return;
  }

  auto offset = static_cast<int8_t>(item.graphicOffset);
  uint16_t graphic = item.graphic & 0x3FFF;
  CDynamicObj* obj = (item.serial & 0x40000000u) ? NewItemForUpdate(item.serial, graphic, offset)
                                                 : new CMobile(item.serial, graphic, offset);
  obj->hue = NormalizeHue(item.hue);
  obj->UpdateDrawHue();
  obj->amount = item.amount;
  obj->PutInContainer(container, item.x, item.y, 0);
}

void CObjectManager::ClearWorld() {
  if (CPlayerMobile* p = ThePlayer()) {
    // The player leaves the world but is not released; only the items on layers 0 to 25 are.
    if (!p->outOfWorld) p->RemoveFromWorld();
    for (int layer = 0; layer <= 25; ++layer)
      if (CDynamicObj* item = p->Equipment(layer)) item->Release();
  }
  // Multi components are released through their own world-list entries: their lists keep them.
  for (CDynamicObj* d = Lists().serial.Head(); d; d = SerialList::Next(d))
    if (d->multiComponents) d->multiComponents->KeepComponents(true);
  auto walk = Lists().world.Walk();
  while (CObj* o = walk.Take()) {
    if (o->IsPlayer()) continue;
    o->Release();
  }
}

// ---------------------------------------------------------------------------------------------
// The movement pass

void CObjectManager::UpdateMovement() {
  {
    auto walk = Lists().multiComponents.Walk();
    while (CObj* c = walk.Take()) {
      if (!VALIDATE_PTR(c)) {
        KSReport::error(
            "CObjectManager::UpdateMovement: either pointer 'pMyObj' is not valid, or the data it points to is not "
            "valid. breaking out of loop.\n");
        break;
      }
      // Components out of range leave the world but stay in this list with their location, so they
      // come back when the player returns.
      if (c->IsWithinRange(18)) {
        if (c->outOfWorld) c->PlaceInWorld(c->locX, c->locY, c->z);
      } else if (!c->outOfWorld) {
        c->RemoveFromWorld();
      }
    }
  }

  CPlayerMobile* player = ThePlayer();
  // The walk's next object is guarded: releasing an object (a mobile releases its worn items, a
  // dying one itself) advances it past every object that goes.
  auto walk = Lists().serial.Walk();
  while (CDynamicObj* o = walk.Take()) {
    if (!o->visible) continue;
    if (!VALIDATE_PTR(o)) {
      KSReport::error(
          "CObjectManager::UpdateMovement: either pointer 'pObj' is not valid, or the data it points to is not "
          "valid. releasing pObj.\n");
      KSReport::error("CObjectManager::UpdateMovement: released 'pObj'. breaking out of loop.\n");
      break;
    }
    // Only objects outside containers are checked for range; contained ones are left to their
    // container.
    if (!o->container && !o->IsInViewRange()) {
      // Party members are kept but hidden, and the visible test above then skips them on later
      // passes.
      if (IsPartyMember(Party(), o->serial)) {
        o->RemoveFromWorld();
        o->visible = 0;
      } else {
        o->Release();
      }
      continue;
    }
    // The player never takes StepTick here; this pass only handles its standing state.
    if (o == player) {
      if (!player->outOfWorld && player->standing) {
        if (ShowsStandingFrames(*player)) {
          // Taken out and put back so that the draw list files the player anew.
          if (player->inList) {
            player->RemoveFromDrawList();
            player->AddToDrawList();
          }
          ++PlayerWalk().stepCounter;
        }
        // War mode comes before idling, and an idle animation starts only when no other is
        // running.
        if (player->warMode)
          FaceCombatant();
        else if (!player->animating)
          PlayIdleAnimation(*player);
      }
      continue;
    }
    if (o->IsMobile()) static_cast<CMobile*>(o)->StepTick();
  }
  // Runs once per pass, even when the walk above was broken off.
  AdvanceAnimatedArt();
}
