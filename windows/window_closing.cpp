/*
 * Finds and deletes windows by walking the gump manager's top-level list and comparing the object
 * each window points to. Several pointers are first looked up among the live objects, because what
 * they name may already be deleted. Loops that delete start again from the head, since a deletion
 * changes the list under the walk.
 */
#include "windows/window_closing.h"

#include "core/memory_manager.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "world/mobile.h"
#include "world/player_object.h"

CGump* FindHolderGump(const CObj* item) {
  if (!item || !item->IsDynamic()) return nullptr;
  const CObj* holder = static_cast<const CDynamicObj*>(item)->container;
  if (!holder || !PointerRegistry::Instance().Contains(holder)) return nullptr;
  // A mobile is matched only by a paperdoll and another holder only by a container window, so
  // other kinds of window on the same object are passed over.
  const bool mobile = holder->IsMobile(), container = holder->IsContainer();
  for (CGump* g = CGumpManager::Head(); g && PointerRegistry::Instance().Contains(g); g = g->next) {
    if (g->object != holder) continue;
    if (mobile && g->IsPaperdollGump()) return g;
    if (!mobile && container && g->IsContainerGump()) return g;
  }
  return nullptr;
}

void CloseLiveWindow(CGump* window) {
  if (window && PointerRegistry::Instance().Contains(window)) delete window;
}

void CloseTopLevelWindowsOf(CMobile* mobile) {
  if (!mobile) return;
  for (;;) {
    CGump* owned = nullptr;
    for (CGump* g = CGumpManager::Head(); g && PointerRegistry::Instance().Contains(g); g = g->next)
      if (g->object == static_cast<CObj*>(mobile)) {
        owned = g;
        break;
      }
    // A whole walk without a match ends the loop.
    if (!owned) return;
    delete owned;
  }
}


void ForgetWindowObject(CGump* window, const CObj* obj) {
  if (IsLiveObject(window) && window->object == obj) window->object = nullptr;
}

ObjectViewKind ObjectViewKindOf(CGump* view) {
  // Liveness is settled first, since the kind queries are calls on the window itself.
  if (!IsLiveObject(view)) return ObjectViewKind::Gone;
  if (view->IsBBLineGump()) return ObjectViewKind::BulletinLine;
  if (view->IsStatusGump()) return ObjectViewKind::StatusBar;
  return ObjectViewKind::Other;
}

// Closes the container window of the item worn on layer 29, then every top-level container window
// whose object is out of reach, searching again from the front after each one.
void CloseUnreachableContainers() {
  CPlayerMobile* p = ThePlayer();
  if (!p) return;
  if (CDynamicObj* worn = p->Equipment(29)) {
    CGump* open = CGumpManager::FindObjectGump(worn, false, false, CGumpManager::Head(), false);
    if (open && open->IsContainerGump()) CloseLiveWindow(open);
  }
  for (bool again = true; again;) {
    again = false;
    for (CGump* g = CGumpManager::Head(); g; g = g->next) {
      // A container window whose object is no longer live stays open, as IsReachable can only be
      // asked of an existing object.
      if (!g->IsContainerGump() || !IsLiveObject(g->object) || g->object->IsReachable()) continue;
      CloseLiveWindow(g);
      again = true;
      break;
    }
  }
}

