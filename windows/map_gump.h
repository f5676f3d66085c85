#pragma once
// CMapGump: the game view, the one gump over the whole world area. It has no picture of its own
// (the renderer draws the world); it turns the mouse over the world into actions: look, use,
// attack, pick up, drag a mobile's status bar out, answer a target cursor, follow a mobile, walk
// toward the mouse and walk a found path to a right-double-clicked tile. It keeps the two hover
// highlights the world drawing shows: onMobile (in war mode or while targeting) and onObj (a
// movable item). It is made hidden at start-up, shown in the world, never closed by the close-all
// commands; its coordinates are the screen's less the game-view offset.
#include <cstdint>

#include "gump/gump.h"
#include "world/object_windows.h"

class CObj;
class CMobile;
class CDynamicObj;

class CMapGump : public CGump, public ObjectWatcher {
 public:
  CMapGump();
  ~CMapGump() override;

  // The world under it is drawn by the renderer; the gump itself is 0 x 0 and draws nothing.
  bool AddDrawStamp(DrawStamp& stamp) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseMoveAway() override;
  CObj* GetObjectAt(int x, int y) override;
  int IsDropTarget() const override { return 1; }
  int IsGameViewRelative() const override { return 1; }
  int IsMapGump() const override { return 1; }
  int IsTransparent() const override { return 1; }
  int IsDisposable() const override { return 0; }

  void ForgetObject(const CObj* obj) override;

  void OnSingleClick(int x, int y);
  void OnDoubleClick(CObj* object);
  void OnDragStart(int x, int y);
  void StartPathfind(int x, int y);

  // The hover highlights (null for none); set through these so that a dying object is forgotten.
  void SetOnMobile(CMobile* mobile);
  void SetOnObj(CDynamicObj* object);
  // Forgets the object when it is one of the highlights (the object code's forgetHoveredObject).
  void ForgetHovered(const CObj* object);

  int32_t pressPointX = 0, pressPointY = 0;
  uint32_t pressSerial = 0;
  // The object of the last look the player clicked for: its answer stands at the press point.
  uint32_t lookSerial = 0;
  int32_t dragging = 0;
  int32_t leftHeld = 0;
  int32_t dragTried = 0;
  uint32_t pressTime = 0;
  int32_t leftState = 0;
  int32_t rightHeld = 0;
  int32_t walking = 0;
  uint32_t rightPressTime = 0;
  int32_t rightState = 0;
  int32_t rightPressX = 0, rightPressY = 0;
  CMobile* onMobile = nullptr;
  CDynamicObj* onObj = nullptr;
};

// The program's game view (made by CreateGameView), or null.
CMapGump* GameView();
// Makes the game view, hidden, and keeps it as the program's game view (with the game-area edges
// when the window may be resized). The first-windows hook of the frame calls it.
void CreateGameView();
// Shows or hides the game view (world entry and logout).
void ShowGameView(bool shown);
// The object code's forgetHoveredObject.
void ForgetHoveredObject(CObj* object);

// A move counts for a click or a drag when it reaches 5 pixels on either axis.
inline bool MovedFrom(int x, int y, int fromX, int fromY) {
  return x - fromX > 4 || fromX - x > 4 || y - fromY > 4 || fromY - y > 4;
}
