/*
 * Registers how the gump manager makes the status, paperdoll, buy, stack and container windows,
 * and marks open paperdolls for repaint. The manager calls a factory with the object and a
 * position; the status, paperdoll, stack and container factories return null when the object is
 * missing or unsuitable.
 */
#include "windows/item_windows.h"

#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "windows/container_gump.h"
#include "windows/paperdoll_gump.h"
#include "windows/shop_gump.h"
#include "windows/stack_gump.h"
#include "windows/status_gump.h"
#include "world/mobile.h"

void RegisterItemWindowFactories() {
  // A status bar for the mobile: the full window for the player, the small bar for others.
  CGumpManager::RegisterWindowFactory(8, [](CObj* object, int, CGump*, int, int) -> CGump* {
    // The kind is tested before the cast because static_cast checks nothing at run time.
    if (!object || !object->IsMobile()) return nullptr;
    auto* mobile = static_cast<CMobile*>(object);
    return new CStatusGump(mobile, !mobile->IsPlayer());
  });
  CGumpManager::RegisterWindowFactory(10, [](CObj* object, int, CGump*, int x, int y) -> CGump* {
    if (!object || !object->IsMobile()) return nullptr;
    return new CPaperdollGump(x, y, static_cast<CMobile*>(object), "", 0);
  });
  CGumpManager::RegisterWindowFactory(48, [](CObj* object, int, CGump*, int, int) { return MakeBuyWindow(object, 150, 5); });
  CGumpManager::RegisterWindowFactory(49, [](CObj* object, int, CGump*, int, int) -> CGump* {
    if (!object) return nullptr;
    // The window opens around the cursor, not at the position passed in: with the mouse at 300,200
    // its corner is 250,163.
    int mx = 0, my = 0;
    MouseManager::GetMousePos(mx, my);
    return new CStackGump(mx - 50, my - 37, object);
  });
  CGumpManager::RegisterContainerFactory([](CObj* object, int gumpId, CGump*, int x, int y) -> CGump* {
    if (!object || !object->IsContainer()) return nullptr;
    // A size of zero or less is raised to 1, so the container window has a positive width and
    // height.
    int32_t w = 0, h = 0;
    gumpsvc::Get().gumpSize(gumpId, w, h);
    return new CContainerGump(x, y, static_cast<CContainerObj*>(object), 1, w > 0 ? w : 1, h > 0 ? h : 1, gumpId);
  });
}

void MarkPaperdollsDirty(CMobile* mobile) {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (IsLiveObject(g) && g->IsPaperdollGump() && g->object == mobile) static_cast<CPaperdollGump*>(g)->SetDirty();
}
