#pragma once
// CContainerGump: the window of an opened container. It shows the container's items on the
// container's gump art, lets the player look at, use, pick up and drop items, and places the items
// the server puts into it. The container keeps a pointer to its window; the window watches the
// container and forgets it when it goes. A trade window's two panes are container windows too.
#include <cstdint>

#include "gump/click_machine.h"
#include "gump/gump.h"
#include "world/object_windows.h"

class CContainerObj;
class CDynamicObj;
class CTradeGump;

class CContainerGump : public CGump, private ObjectWatcher {
 public:
  // Art 60 gets a second frame (its minimised picture, art 80) and its minimise button; the game
  // board of art 2330 is 20 pixels taller.
  CContainerGump(int x, int y, CContainerObj* container, int frameCount, int width, int height, int art);
  ~CContainerGump() override;

  // Repaints the art and the items inside the rectangle (window coordinates).
  void RedrawItems(const ScreenRect& rect);
  void RedrawAll();
  // Marks a rectangle for repainting before the window is drawn next (items the server places one
  // by one are repainted together), and does the marked repaint now.
  void Invalidate(const ScreenRect& rect);
  void RepaintPending();
  // Pulls the item inside the item area of the art and marks its spot for repainting.
  void PlaceItem(CObj* item);
  // The newest item with a visible pixel at the point, or null.
  CDynamicObj* ItemAt(int x, int y);
  // The item in hand is released over the window at (x, y): answers whether the drop was sent.
  bool DropItem(int x, int y);
  // The container shown (null once it went).
  CContainerObj* Container() const;
  // The item under the press went away.
  void ForgetItem(const CDynamicObj* item);
  // The rectangle of an item in this window (both copies of a doubled pile).
  ScreenRect ItemRect(const CObj& item) const;
  bool IsGameBoard() const { return artId == 2330 || artId == 2350; }

  void PreDraw(const ScreenRect& dirty) override;
  void Draw(const ScreenRect& dirty) override;
  bool AddDrawStamp(DrawStamp& stamp) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseMoveAway() override;
  void Update() override;
  CObj* GetObjectAt(int x, int y) override;
  int IsDropTarget() const override { return 1; }
  int IsContainerGump() const override { return 1; }

  int32_t closing = 0;
  int32_t extraHeight = 0;
  CDynamicObj* pressedItem = nullptr;  // also the hovered item
  CTradeGump* tradeWindow = nullptr;   // the trade window this pane belongs to
  int32_t held = 0;
  ClickMachine clicks;

 private:
  void ForgetObject(const CObj* obj) override;
  // The window to raise and move: the trade window of a pane, else this one.
  CGump* MovingWindow();
  // The pick-up of the item under the press, once a drag starts.
  void StartItemDrag();
  void DrawAnimationPicture();
  void PlayOpeningSound() const;
  void PlayClosingSound() const;

  int32_t animationCounter = 0;
  int32_t animationTarget = 0;
  int32_t animationPicture = 69;
  int32_t moveX = 0, moveY = 0;  // the window-move anchor of a press beside the items
  ScreenRect pending;            // marked for repainting (empty: nothing)
};

// The bank box window: a container window whose container is worn on the player's layer 29.
CContainerGump*& BankBoxWindow();

// The container window open for a container (its own window pointer, checked), or null.
CContainerGump* ContainerWindowOf(CContainerObj* container);

// A container's contents arrived whole (packet 0x3C): its window redraws every item.
void ContainerContentsArrived(CContainerObj* container);
// The player was moved by the server: the bank box window, the one container window that does not
// stay open as the player goes, closes.
void CloseContainerOnMove();
// The world model's window services: an item went into a container, an item left one (its spot is
// repainted), an item went away (windows that marked it forget it).
void PlaceItemInWindow(CContainerObj* container, CObj* item);
void ContainerAreaChanged(CContainerObj* container, const ScreenRect& rect);
void ForgetMarkedItem(CDynamicObj* item);
