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

#include "core/hook.h"
#include "core/screen_rect.h"

class CObj;
class CMobile;
class CContainerObj;
class CDynamicObj;
class CGump;

// An item's view window, as the item's removal from its container sees it.
enum class ObjectViewKind { Gone, Other, BulletinLine, StatusBar };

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

// What the object code asks of the in-game windows. The program's wiring installs every entry.
struct ObjectWindowServices : HookTable {
  ObjectWindowServices() : HookTable("WindowServices") {}
  // Every paperdoll window of the mobile repaints.
  Hook<void(CMobile* mobile)> paperdollsDirty{this, "paperdollsDirty"};
  // An item went into a container: the open container window places it (spellbooks refresh,
  // bulletin boards ask the server for the message).
  Hook<void(CContainerObj* container, CObj* item)> itemPlacedInContainer{this, "itemPlacedInContainer"};
  // An item left a container: every window showing the container repaints that rectangle.
  Hook<void(CContainerObj* container, const ScreenRect& rect)> containerAreaChanged{this, "containerAreaChanged"};
  // An item of a vendor's list (container graphic 11000) vanished or arrived.
  Hook<void(CContainerObj* shopContainer, uint32_t serial)> shopListChanged{this, "shopListChanged"};
  // The object is going away: container windows that marked it forget it.
  Hook<void(CDynamicObj* obj)> forgetMarkedItem{this, "forgetMarkedItem"};
  // A bulletin-board line window showing a removed message is laid out again by its board.
  Hook<void(CGump* lineWindow)> relayoutBulletinLine{this, "relayoutBulletinLine"};
  // A mobile turned hostile: every top-level window that belongs to it closes.
  Hook<void(CMobile* mobile)> closeWindowsOf{this, "closeWindowsOf"};
  // A mobile is deleted while a secure trade with it is open: the trade is cancelled.
  Hook<void(CMobile* mobile, CGump* tradeWindow)> cancelTrade{this, "cancelTrade"};
  // The graphical effects bound to a mobile end with it.
  Hook<void(CMobile* mobile)> endEffectsOf{this, "endEffectsOf"};
  // A mobile with barks stepped: every bark of its chain re-places itself and the newest clamps
  // the stack.
  Hook<void(CObj* object)> barksFollow{this, "barksFollow"};
  // The player's light changed: the radar image is rebuilt when the radar window is open.
  Hook<void()> rebuildRadar{this, "rebuildRadar"};
  // Closes one window the object owns (its view, stack window, course window and so on); a window
  // already gone is left alone.
  Hook<void(CGump* window)> closeWindow{this, "closeWindow"};
  // A window that points back at the object forgets it (a window already gone is left alone).
  Hook<void(CGump* window, const CObj* obj)> forgetObject{this, "forgetObject"};
  // What kind of window an item's view is, for the item leaving its container.
  Hook<ObjectViewKind(CGump* view)> viewKind{this, "viewKind"};
  // The player stepped: the container windows out of reach close.
  Hook<void()> closeUnreachableContainers{this, "closeUnreachableContainers"};
};
ObjectWindowServices& WindowServices();
