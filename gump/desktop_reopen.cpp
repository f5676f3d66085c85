// The container reopen queue: the containers and spellbooks of a loaded desktop are asked for one
// at a time, at most one request every 3 seconds, each until its window opens.
#include "core/game_clock.h"
#include "core/view_state.h"
#include "gump/desktop_calls.h"
#include "gump/desktop_state.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "world/dynamic_obj.h"
#include "world/object_manager.h"
#include "world/player_object.h"

bool CGumpManager::IsContainerQueueBusy() { return !DesktopState::Instance().queueIdle; }

void CGumpManager::ReopenNextContainer() {
  DesktopState& d = DesktopState::Instance();
  // In milliseconds, so that 3 seconds are never less (whole seconds could make 2.001 of them).
  const uint32_t now = GetGameTickCount();
  if (now - d.lastRequest < kContainerReopenMs) return;
  d.lastRequest = now;
  if (!InGame()) {
    CancelContainerReopen();
    return;
  }
  if (d.queue.empty()) return;
  const uint32_t serial = d.queue.front();
  CDynamicObj* object = GetObjectBySerial(serial);
  CPlayerMobile* player = ThePlayer();
  if (!object || !player || !object->IsInside(player)) {
    d.queue.pop_front();
    if (d.queue.empty()) d.queueIdle = true;
    return;
  }
  // The serial stays at the head until its window opens: the request repeats every 3 seconds.
  DesktopCalls().sendUseRequest(serial);
}

int CGumpManager::PlaceReopenedContainer(uint32_t serial, CGump* container, CGump* spellbook, int* leftPage) {
  DesktopState& d = DesktopState::Instance();
  bool found = false;
  for (auto it = d.queue.begin(); it != d.queue.end(); ++it)
    if (*it == serial) {
      d.queue.erase(it);
      found = true;
      break;
    }
  if (d.queue.empty()) d.queueIdle = true;
  if (!found) return 0;
  for (const DesktopReopenRecord& r : d.reopen) {
    if (r.serial != serial) continue;
    CGump* window = spellbook ? spellbook : container;
    if (!window) break;
    window->x = r.x;
    window->y = r.y;
    window->minimised = r.minimised ? 1 : 0;
    if (spellbook && leftPage) *leftPage = r.leftPage;
    if (!spellbook && d.defaultLayout) window->PlaceBesideGameView();
  }
  return 1;
}

void CGumpManager::CancelContainerReopen() {
  DesktopState& d = DesktopState::Instance();
  d.queue.clear();
  d.queueIdle = true;
}
