#include "world/dynamic_obj.h"

#include "core/ks_report.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/mobile.h"
#include "world/multi_manager.h"
#include "world/object_manager.h"
#include "world/object_pools.h"
#include "world/object_windows.h"
#include "world/party.h"
#include "world/player_object.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace {

// A window that points back at the object forgets it.
void Forget(CGump* window, const CObj* obj) {
  if (window) WindowServices().forgetObject(window, obj);
}

void CloseOwned(CGump*& window) {
  if (window) WindowServices().closeWindow(window);
  window = nullptr;
}

}  // namespace

CDynamicObj::CDynamicObj() { InitDynamic(); }

void CDynamicObj::InitDynamic() {
  container = nullptr;
  view = secondView = stackGump = nullptr;
  multiComponents = nullptr;
  shopName.clear();
  shopPrice = 0;
  lightLevel = 0;
  statusFlags = 0;
  // Filed in the serial lookup once SetSerial gives it its serial. (The CObj part checked this
  // object already; the registry cannot lose it in between.)
  Lists().serial.PushFront(this);
}

CDynamicObj::~CDynamicObj() { TearDownDynamic(); }

void CDynamicObj::TearDownDynamic() {
  ObjectWindows::ObjectGone(this);
  shopName.clear();
  FreeMultiComponents(this);
  Forget(view, this);
  Forget(secondView, this);
  Forget(stackGump, this);
  WindowServices().forgetMarkedItem(this);
  if (!outOfWorld || container || inWorldList || linkedContainer) ItemRemoval(true);
  CObjectManager::UnindexSerial(this);
  Lists().serial.Remove(this);
  DeleteAllBarks();
  container = nullptr;
  view = secondView = stackGump = nullptr;
}

void CDynamicObj::Release() {
  if (ItemPool().Owns(this)) {
    this->~CDynamicObj();
    ItemPool().Give(this);
  } else {
    delete this;
  }
}

void CDynamicObj::SetSerial(uint32_t s) {
  if (s == serial && (inSerialIndex || !Lists().serial.Contains(this))) return;
  CObjectManager::UnindexSerial(this);
  serial = s;
  if (Lists().serial.Contains(this)) CObjectManager::IndexSerial(this);
}

int CDynamicObj::IsEquipped() const {
  if (!container || !IsLiveObject(container) || !container->IsMobile()) return 0;
  return static_cast<const CMobile*>(container)->FindEquipmentLayer(this) >= 0;
}

int CDynamicObj::IsMovable() const { return (statusFlags & 0x20) || ItemTile(ArtId()).weight <= 90; }

void CDynamicObj::GetTextAnchor(int32_t& x, int32_t& y) const {
  x = (box.left + box.right) / 2;
  y = (box.top + box.bottom) / 2;
}

void CDynamicObj::RemoveFromWorld() { ItemRemoval(false); }

void CDynamicObj::ItemRemoval(bool force) {
  if (!visible && !force) return;
  CObj* c = container;
  if (c && !IsLiveObject(c)) c = container = nullptr;  // a container already gone counts as none

  if (c) {
    if (c->IsMobile()) DirtyDrawItem(c);
  } else if (inList) {
    RemoveFromDrawList();
  }
  LeaveSideLists();

  CContainerObj* shop = nullptr;
  if (c) {
    if (c->IsCorpse()) DirtyDrawItem(c);
    if (c->IsMobile()) {
      auto* m = static_cast<CMobile*>(c);
      int worn = m->FindEquipmentLayer(this);
      if (worn >= 0) {
        m->SetEquipment(worn, nullptr);
        if (worn == 1 || worn == 2) m->handItem = 0;
        if (worn == 25) m->mounted = 0;
        WindowServices().paperdollsDirty(m);
      }
    }
    container = nullptr;
    if (c->graphic == 11000 && c->IsContainer()) shop = static_cast<CContainerObj*>(c);
  } else if (IsPlayer() && lightLevel != 0 && !outOfWorld) {
    ProgramLightLevel() -= lightLevel;
    WindowServices().rebuildRadar();
    InvalidateWorldScreen();
  }
  UnlinkFromWorldLinks();

  if (c && c->IsContainer()) {
    int32_t w = 0, h = 0;
    bool sized = graphic >= 13700 && graphic <= 13729 ? GumpArtSize(graphic - 11369, w, h)
                                                      : ArtImageSize(ArtImageId(), w, h);
    if (sized)
      WindowServices().containerAreaChanged(static_cast<CContainerObj*>(c),
                                            ScreenRect{locX, locY, locX + w, locY + h});
  }
  if (shop) WindowServices().shopListChanged(shop, serial);

  if (view) {
    const ObjectViewKind kind = WindowServices().viewKind(view);
    if (kind == ObjectViewKind::Gone) {
      view = nullptr;
    } else if (kind == ObjectViewKind::BulletinLine) {
      WindowServices().relayoutBulletinLine(view);
    } else if (kind == ObjectViewKind::StatusBar && (IsPlayer() || IsPartyMember(Party(), serial))) {
      return;
    } else {
      CloseOwned(view);
    }
  }
  CloseOwned(secondView);
  CloseOwned(stackGump);
}

// ---------------------------------------------------------------------------------------------

CCourseMapObj::CCourseMapObj(uint32_t s, uint16_t g, int8_t offset, bool keepInSerialList) {
  SetSerial(s);
  graphic = g & 0x3FFF;
  graphicOffset = offset;
  drawGraphic = AliasDrawGraphic(graphic);
  if (!keepInSerialList) {
    CObjectManager::UnindexSerial(this);
    Lists().serial.Remove(this);
  }
}

CCourseMapObj::~CCourseMapObj() {
  if (!outOfWorld) ItemRemoval(true);
  CloseOwned(courseGump);
  FreePoints();
}

void CCourseMapObj::FreePoints() {
  for (CoursePoint* p = points; p;) {
    CoursePoint* next = p->next;
    delete p;
    p = next;
  }
  points = nullptr;
  pointCount = 0;
}

int32_t CCourseMapObj::EditPoints(int operation, int index, int16_t x, int16_t y) {
  uint8_t op = static_cast<uint8_t>(operation);
  uint8_t at = static_cast<uint8_t>(index);
  switch (op) {
    case 1:
    case 2: {
      auto* p = new CoursePoint{x, y, nullptr};
      CoursePoint** link = &points;
      int steps = op == 1 ? pointCount : at;
      for (int i = 0; i < steps && *link; ++i) link = &(*link)->next;
      p->next = *link;
      *link = p;
      return ++pointCount;
    }
    case 3: {
      CoursePoint* p = points;
      for (int i = 0; i < at && p; ++i) p = p->next;
      if (!p) return 0;
      p->x = x;
      p->y = y;
      return 1;
    }
    case 4: {
      CoursePoint** link = &points;
      for (int i = 0; i < at && *link; ++i) link = &(*link)->next;
      if (*link) {
        CoursePoint* dead = *link;
        *link = dead->next;
        delete dead;
        --pointCount;
      }
      return pointCount;
    }
    case 5:
      FreePoints();
      return 0;
    default:
      return op - 1;
  }
}
