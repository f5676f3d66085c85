/*
 * Turns presses, releases, moves and ticks of the mouse over the world into clicks, double clicks,
 * drags and walking. For the left button, leftState runs from 0 (idle) to 1 (first press, still
 * undecided) to 2 (second press in time), and the release, drag and tick handlers settle it. A
 * lone click is settled by HandleMouseTick, so the ticks must keep coming for it to act. The right
 * button keeps similar states in rightState, which separate a step toward the mouse from a path
 * walk. The two hover pointers change through their setters, which keep the object watch in step
 * with them.
 */
#include "windows/map_gump.h"

#include "core/config.h"
#include "core/ks_report.h"
#include "core/view_state.h"
#include "gump/draw_stamp.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "render/graphic_manager.h"
#include "windows/criminal_confirm.h"
#include "windows/game_area_edges.h"
#include "windows/world_requests.h"
#include "world/draw_grid.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/placement_preview.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/world_actions.h"

namespace {

// RanOut stays right when this count wraps, because its difference is unsigned: a press at
// 0xFFFFFFF0 checked at 0x00000010 gives 32 elapsed.
uint32_t Now() { return gumpsvc::Get().tickCount(); }
// A time has run out when now - start, taken unsigned, passes the double-click time.
bool RanOut(uint32_t start) { return Now() - start > gumpsvc::Get().doubleClickTime(); }

bool WalkingHeldBack() {
  const WalkState& w = PlayerWalk();
  return w.blocked != 0 || w.shown < w.length;
}

}  // namespace

CMapGump::CMapGump() : CGump(0, 0, nullptr, nullptr, 1, 0, 0) {
  KSReport::message("CMapGump::CMapGump(): begin.\n");
  debugName = "map gump";
  stride = 0;
  preDrawn = 0;
  AddGump(nullptr);
}

CMapGump::~CMapGump() {
  KSReport::message("CMapGump::~CMapGump()\n");
  // Both highlights go through the setters so that no object keeps a watch on a gump that is gone.
  SetOnMobile(nullptr);
  SetOnObj(nullptr);
  if (g_GameViewGump == this) g_GameViewGump = nullptr;
}

bool CMapGump::AddDrawStamp(DrawStamp& stamp) { return IsExactly<CMapGump>(*this) && AddBaseDrawStamp(stamp); }

int CMapGump::HitTest(int px, int py) {
  return px >= 0 && px < GetScreenWidth() && py >= 0 && py < GetScreenHeight();
}

// ---------------------------------------------------------------------------------------------
// The click machine

void CMapGump::HandleLButtonDown(int px, int py) {
  CGumpManager::ReleaseFocus();
  if (g_PlacementPreview && g_PlacementPreview->End()) return;
  leftHeld = 1;
  pressPointX = px;
  pressPointY = py;
  // A second press while the first is undecided makes a double click. The press point above is
  // already the new one, so a drag is measured from this press, while pressSerial still names the
  // object of the first.
  if (leftState == 1) {
    leftState = 2;
    return;
  }
  leftState = 1;
  pressTime = Now();
  CObj* o = CObjectManager::GetObjAtScreenLoc(px, py);
  pressSerial = o && o->IsDynamic() ? static_cast<CDynamicObj*>(o)->serial : 0;
}

void CMapGump::HandleMouseDrag(int px, int py) {
  if (rightHeld && rightState != 0 && MovedFrom(px, py, rightPressX, rightPressY)) rightState = 0;
  if (leftHeld && leftState != 0 && MovedFrom(px, py, pressPointX, pressPointY)) {
    dragging = 1;
    leftState = 0;
    OnDragStart(pressPointX, pressPointY);
  }
}

void CMapGump::HandleMouseTick() {
  if (rightHeld || walking) {
    // The press sets walking, so a right click that begins and ends between two ticks still gives
    // one step here. Clearing it first leaves further steps to rightHeld.
    walking = 0;
    const int direction = MouseManager::GetMouseDirection(true);
    if (direction >= 0) WalkByMouse(direction, -1);
  }
  if (rightState == 1 && RanOut(rightPressTime)) rightState = 0;
  if (leftState == 1 && RanOut(pressTime)) {
    leftState = 0;
    pressSerial = 0;
    // With a double-click time of 500, a button still down when more than 500 has passed starts a
    // drag without any movement; one released at 100 has left leftState at 1, and becomes a single
    // click here, at the point of the press.
    if (leftHeld) {
      dragging = 1;
      OnDragStart(pressPointX, pressPointY);
    } else {
      OnSingleClick(pressPointX, pressPointY);
    }
  }
}

void CMapGump::HandleLButtonUp(int px, int py) {
  leftHeld = 0;
  if (dragging) {
    dragging = 0;
    leftState = 0;
  } else if (leftState == 2) {
    leftState = 0;
    // The object is found again by serial because it may have moved from under the mouse since the
    // first press, or be gone; then whatever lies under the release is used.
    CObj* o = pressSerial ? GetObjectBySerial(pressSerial) : nullptr;
    if (!o) o = CObjectManager::GetObjAtScreenLoc(px, py);
    pressSerial = 0;
    OnDoubleClick(o);
  } else if (dragTried || leftState == 1) {
    // A pending single click waits for the tick, unless it answers a target cursor.
    if (MouseManager::GetCursorKind() == 19) {
      // Leaving state 1 here keeps the tick from delivering the same click a second time.
      leftState = 0;
      OnSingleClick(px, py);
    }
  } else {
    leftState = 0;
    OnSingleClick(px, py);
  }
  dragTried = 0;
  MouseManager::SetCapture(nullptr);
}

void CMapGump::HandleRButtonDown(int px, int py) {
  rightHeld = 1;
  if (rightState != 0) {
    rightState = 2;
  } else {
    rightState = 1;
    rightPressTime = Now();
  }
  rightPressX = px;
  rightPressY = py;
  walking = 1;
}

void CMapGump::HandleRButtonUp(int px, int py) {
  rightHeld = 0;
  if (rightState == 2) {
    // State 2 has no time limit in the tick, so the second press may be held; moving 5 pixels
    // drops it to 0 and no path is started.
    rightState = 0;
    StartPathfind(px, py);
  } else if (walking && rightState == 0) {
    // When walking is held back the flag stays set, and a later tick makes the step instead.
    if (WalkingHeldBack()) return;
    walking = 0;
    const int direction = MouseManager::GetMouseDirection(false);
    if (direction >= 0) WalkByMouse(direction, -1);
  }
  // The release of a double click lets the capture go too: kept, it would take the next press
  // anywhere on the screen as a press on the world.
  CGump* capture = MouseManager::Capture();
  if (capture && !capture->IsDragGump()) MouseManager::SetCapture(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Hover highlights

void CMapGump::SetOnMobile(CMobile* mobile) {
  if (onMobile == mobile) return;
  // Both highlights can hold the same object. Its watch is dropped when the second of them lets
  // go, since the other still needs to hear of its end.
  if (onMobile && onMobile != static_cast<CObj*>(onObj)) ObjectWindows::Unwatch(onMobile, this);
  onMobile = mobile;
  if (mobile) ObjectWindows::Watch(mobile, this);
}

void CMapGump::SetOnObj(CDynamicObj* object) {
  if (onObj == object) return;
  if (onObj && static_cast<CObj*>(onObj) != onMobile) ObjectWindows::Unwatch(onObj, this);
  onObj = object;
  if (object) ObjectWindows::Watch(object, this);
}

void CMapGump::ForgetObject(const CObj* obj) { ForgetHovered(obj); }

void CMapGump::ForgetHovered(const CObj* object) {
  if (!object) return;
  if (static_cast<const CObj*>(onMobile) == object) SetOnMobile(nullptr);
  // This is a second test and not an else, as one object may be in both fields; by now onMobile is
  // null, so SetOnObj does drop the watch.
  if (static_cast<const CObj*>(onObj) == object) SetOnObj(nullptr);
}

void CMapGump::HandleMouseMove(int px, int py) {
  MouseManager::SetCursor(TargetCursorUp() ? 19 : 0);
  CObj* o = CObjectManager::GetObjAtScreenLoc(px, py);
  CPlayerMobile* player = ThePlayer();
  if ((player && player->warMode) || TargetCursorUp()) {
    CMobile* candidate = o && o->IsMobile() && !o->IsPlayer() ? static_cast<CMobile*>(o) : nullptr;
    if (candidate != onMobile) {
      // The old highlight is marked for redrawing while onMobile still points to it, and the new
      // one after the change.
      DirtyDrawItem(onMobile);
      SetOnMobile(candidate);
      DirtyDrawItem(candidate);
    }
  }
  CDynamicObj* movable = o && o->IsDynamic() && o->IsMovable() ? static_cast<CDynamicObj*>(o) : nullptr;
  if (movable != onObj) {
    DirtyDrawItem(onObj);
    SetOnObj(movable);
    DirtyDrawItem(movable);
  }
}

void CMapGump::HandleMouseMoveAway() {
  // The pointers are copied because the setters clear the fields, and the objects must be redrawn
  // without their highlight.
  CMobile* mobile = onMobile;
  CDynamicObj* item = onObj;
  SetOnMobile(nullptr);
  SetOnObj(nullptr);
  DirtyDrawItem(mobile);
  DirtyDrawItem(item);
}

CObj* CMapGump::GetObjectAt(int px, int py) {
  CDrawItem* item = WorldActions().pickDrawItem(px, py, 1);
  if (!item || !item->IsWorldObject() || !item->IsDynamic()) return nullptr;
  // Asking for the object also sends a help request for it, so this is no plain lookup to call
  // freely.
  SendObjectHelpRequestFor(static_cast<CDynamicObj*>(item)->serial);
  return static_cast<CObj*>(item);
}

// ---------------------------------------------------------------------------------------------
// The program's game view

CMapGump* GameView() { return g_GameViewGump; }

void CreateGameView() {
  if (g_GameViewGump) return;
  g_GameViewGump = new CMapGump;
  g_GameViewGump->visible = 0;
  if (Config().allowWindowResize) CreateGameAreaEdges();
}

void ShowGameView(bool shown) {
  if (!g_GameViewGump) return;
  g_GameViewGump->visible = shown ? 1 : 0;
  ShowGameAreaEdges(shown);
  if (shown) GameAreaEdgeGump::RelayoutAll();
}

void ForgetHoveredObject(CObj* object) {
  if (g_GameViewGump) g_GameViewGump->ForgetHovered(object);
}
