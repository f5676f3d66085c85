#pragma once
// Windows that point at a world object (status bars, containers, paperdoll, trade, bulletin-board
// lines, vendor lists, stack amounts) and the services the world objects ask of the windows.
//
// A window that shows an object registers itself as a watcher of that object. When the object
// goes away, whether deleted or handed back to its pool by Release, ObjectGone tells every
// watcher to forget it, so no window is left pointing at a released object. Watchers unregister
// themselves when they close.
#include <cstddef>
#include <cstdint>

#include "render/screen_rect.h"

class CObj;
class CMobile;
class CContainerObj;
class CDynamicObj;
class CGump;

class ObjectWatcher {
 public:
  virtual ~ObjectWatcher();
  // The object is going away: drop every pointer to it.
  virtual void ForgetObject(const CObj* obj) = 0;
};

class ObjectWindows {
 public:
  static void Watch(const CObj* obj, ObjectWatcher* watcher);
  static void Unwatch(const CObj* obj, ObjectWatcher* watcher);
  // Every registration of a watcher (a closing window).
  static void UnwatchAll(ObjectWatcher* watcher);
  // Tells every watcher of obj to forget it and drops the registrations.
  static void ObjectGone(const CObj* obj);
  static std::size_t WatcherCount(const CObj* obj);
  static std::size_t TotalWatches();
  static void ResetForTests();
};

// What the object code asks of the in-game windows. The windows subsystem installs its own
// implementation; the default does nothing (there are no such windows yet).
class ObjectWindowServices {
 public:
  virtual ~ObjectWindowServices() = default;
  // Every paperdoll window of the mobile repaints.
  virtual void PaperdollsDirty(CMobile* mobile) {}
  // An item went into a container: the open container window places it (spellbooks refresh,
  // bulletin boards ask the server for the message).
  virtual void ItemPlacedInContainer(CContainerObj* container, CObj* item) {}
  // An item left a container: every window showing the container repaints that rectangle.
  virtual void ContainerAreaChanged(CContainerObj* container, const ScreenRect& rect) {}
  // An item of a vendor's list (container graphic 11000) vanished or arrived.
  virtual void ShopListChanged(CContainerObj* shopContainer, uint32_t serial) {}
  // The object is going away: container windows that marked it forget it.
  virtual void ForgetMarkedItem(CDynamicObj* obj) {}
  // A bulletin-board line window showing a removed message is laid out again by its board.
  virtual void RelayoutBulletinLine(CGump* lineWindow) {}
  // A mobile turned hostile: every top-level window that belongs to it closes.
  virtual void CloseWindowsOf(CMobile* mobile) {}
  // A mobile is deleted while a secure trade with it is open: the trade is cancelled.
  virtual void CancelTrade(CMobile* mobile, CGump* tradeWindow) {}
  // The graphical effects bound to a mobile end with it.
  virtual void EndEffectsOf(CMobile* mobile) {}
  // A mobile with barks stepped: every bark of its chain re-places itself and the newest clamps
  // the stack.
  virtual void BarksFollow(CObj* object) {}
  // The player's light changed: the radar image is rebuilt when the radar window is open.
  virtual void RebuildRadar() {}
  // Closes one window the object owns (its view, stack window, course window and so on).
  virtual void CloseWindow(CGump* window);
};

ObjectWindowServices& WindowServices();
// Installs the windows subsystem's services (null: the default ones).
void SetWindowServices(ObjectWindowServices* services);
