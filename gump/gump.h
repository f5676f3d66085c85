#pragma once
// CGump: the base of every window, control and on-screen decoration. A gump is a node of a window
// tree: a parent (or none: then it is a top-level gump in CGumpManager's list, front = topmost), an
// ordered list of children (first = front), a position relative to its parent, a table of 16-bit
// frame bitmaps, an optional gump art id, a visibility flag and a tooltip id.
//
// Virtual operations 0 to 29 are drawing, hit testing and input; the kind queries that follow
// stand in for run-time type information (each window class answers 1 for its own kind).
#include <cstdint>
#include <typeinfo>

#include "core/memory_manager.h"
#include "core/screen_rect.h"
#include "gump/frame_bitmap.h"

class CObj;
class DrawStamp;

struct GumpFrame {
  uint32_t unused = 0;
  FrameBitmap* bitmap = nullptr;
};

class CGump : public CheckedObject {
 public:
  // The default initialiser: every field zero, art id -1, visible, tooltip id -123, "normal gump".
  CGump();
  // The full constructor: position, shown object, frame table of frameCount entries and size.
  CGump(int x, int y, CGump* parent, CObj* object, int frameCount, int width, int height);
  ~CGump() override;
  CGump(const CGump&) = delete;
  CGump& operator=(const CGump&) = delete;

  // Links the gump at the front of its parent's children, or of the top-level list.
  void AddGump(CGump* parent, int flag = 1);

  // Tree and placement.
  void BringToFront(bool keepFocus = false);
  // Moves by dx, dy (top call), pulled back onto the screen with clamp; rect collects the union of
  // the old and new screen rectangles when given.
  void MoveGump(int dx, int dy, bool topCall = true, ScreenRect* rect = nullptr, bool clamp = true);
  void ClampToScreen();
  void PlaceBesideGameView();
  void GumpToScreenCoords(int& px, int& py) const;
  void ScreenToGumpCoords(int& px, int& py) const;
  // The gump's rectangle on the screen.
  ScreenRect ScreenRectOf() const;
  void Minimize();
  void Restore();

  // The current frame's bitmap, or null.
  FrameBitmap* CurrentBitmap() const;
  // Makes frame i a fresh zeroed bitmap of width x height (the old one is freed).
  FrameBitmap* SetFrameBitmap(int i, int w, int h);
  FrameBitmap* FrameAt(int i) const { return frames && i >= 0 && i < frameCount ? frames[i].bitmap : nullptr; }

  // Slots 1 to 29.
  virtual CGump* GetGumpAt(int x, int y, CGump* excluded);
  virtual void PreDraw(const ScreenRect& dirty);
  virtual void Draw(const ScreenRect& dirty);
  virtual int HitTest(int x, int y);
  virtual void HandleLButtonDown(int x, int y) {}
  virtual void HandleLButtonUp(int x, int y) {}
  virtual void HandleRButtonDown(int x, int y) {}
  virtual void HandleRButtonUp(int x, int y) {}
  virtual void HandleMouseMove(int x, int y);
  virtual void HandleMouseMoveAway();
  virtual void HandleMouseDrag(int x, int y) {}
  virtual void HandleMouseTick() {}
  virtual void HandleScroll(int position, int range, CGump* thumb) {}
  virtual void Reserved14(int, int, int) {}
  virtual void Resize(int width, int height, int flag) {}
  virtual CObj* GetObjectAt(int x, int y) { return nullptr; }
  virtual void HandleKey(int key) {}
  virtual void Reserved18(int) {}
  virtual void HandleChildNotify(CGump* child) {}
  virtual void HandleTab() {}
  virtual void HandleAccept() {}
  virtual void HandleCancel() {}
  virtual void HandleChildSelect(CGump* child) {}
  virtual void HandleChildActivate(CGump* child) {}
  virtual void Update() {}
  virtual void Reserved26() {}
  virtual void HandleChoiceClick(CGump* child) {}
  virtual int GetTooltipId(int x, int y) { return tooltipId == -123 ? artId : tooltipId; }
  virtual void HandleButtonPress(int buttonId) {}

  // Kind queries.
  virtual int IsDropTarget() const { return 0; }
  virtual int IsGameViewRelative() const { return 0; }
  virtual int IsGenericGump() const { return 0; }
  virtual int IsMapGump() const { return 0; }
  virtual int IsGameAreaEdgeGump() const { return 0; }
  virtual int IsInputGump() const { return 0; }
  virtual int IsPaperdollGump() const { return 0; }
  virtual int IsPartyGump() const { return 0; }
  virtual int IsTransparent() const { return 1; }
  virtual int IsDisposable() const { return 1; }
  virtual int IsBarkGump() const { return 0; }
  virtual int IsItemArtGump() const { return 0; }
  virtual int IsDragGump() const { return 0; }
  virtual int IsChatGump() const { return 0; }
  virtual int IsGMChatGump() const { return 0; }
  virtual int IsGMChatControl() const { return 0; }
  virtual int IsHTMLGump() const { return 0; }
  virtual int IsKind47() const { return 0; }
  virtual int IsMailListBox() const { return 0; }
  virtual int IsKind49() const { return 0; }
  virtual int IsChatControl() const { return 0; }
  virtual int IsContainerGump() const { return 0; }
  virtual int IsTextGump() const { return 0; }
  virtual int IsThumbGump() const { return 0; }
  virtual int IsStackGump() const { return 0; }
  virtual int IsShopGump() const { return 0; }
  virtual int IsBillGump() const { return 0; }
  virtual int IsButtonGump() const { return 0; }
  virtual int IsStatusGump() const { return 0; }
  virtual int IsTargetGump() const { return 0; }
  virtual int IsSkillGump() const { return 0; }
  virtual int IsCourseGump() const { return 0; }
  virtual int IsCharCreationGump() const { return 0; }
  virtual int IsKind63() const { return 0; }
  virtual int IsKind64() const { return 0; }
  virtual int IsOptionsGump() const { return 0; }
  virtual int IsToggleControlGump() const { return 0; }
  virtual int IsInputControlGump() const { return 0; }
  virtual int IsUnicodeInputControlGump() const { return 0; }
  virtual int IsBookGump() const { return 0; }
  virtual int IsSpellbookGump() const { return 0; }
  virtual int IsKind71() const { return 0; }
  virtual int IsMacroCmdGump() const { return 0; }
  virtual int IsBBGump() const { return 0; }
  virtual int IsBBLineGump() const { return 0; }
  virtual int IsBBMsgGump() const { return 0; }
  virtual int IsFightingGump() const { return 0; }
  virtual int IsKind77() const { return 0; }
  virtual int IsMissileGump() const { return 0; }
  virtual int IsKind79() const { return 0; }
  virtual int IsSignGump() const { return 0; }
  virtual int IsHueGump() const { return 0; }
  virtual int IsEditListGump() const { return 0; }
  virtual int IsUnicodeEditListGump() const { return 0; }
  virtual int IsSpellIconGump() const { return 0; }
  virtual int IsWaitingGump() const { return 0; }
  virtual int IsRadarGump() const { return 0; }
  virtual int IsTradeGump() const { return 0; }
  virtual int IsToolTipGump() const { return 0; }
  virtual int IsProfileGump() const { return 0; }
  virtual int IsEscalateGump() const { return 0; }
  virtual int IsPointerGump() const { return 0; }
  virtual int IsSkillStateButton() const { return 0; }
  virtual int IsItemPropGump() const { return 0; }
  virtual int IsAcctLoginGump() const { return 0; }

  // Beyond the slot table: what a gump does when it loses the keyboard focus (the text controls
  // redraw without their caret), and the item art an item-art gump shows (-1 none).
  virtual void OnFocusLost() {}
  // Told of every dying gump when this gump is a top-level message box (it forgets its owner and
  // the focus it would give back).
  virtual void GumpDied(CGump* dying) {}
  // Slot 95 of the text controls: rebuild the control's picture (their focused or unfocused look).
  virtual void RedrawControl() {}
  virtual int ItemArtId() const { return -1; }
  // A server-described window of this type id answers the server with the button and closes
  // (CGumpManager::CloseGenericGump); every other gump ignores it.
  virtual void CloseWithButton(uint32_t typeId, uint32_t buttonId) {}
  // Adds to `stamp` everything this gump's PreDraw and Draw read, its children's included; false
  // when it cannot tell, so that it is drawn every frame. A class answers only for gumps of exactly
  // its own type (IsExactly): a derived class draws in its own way until it answers for itself.
  virtual bool AddDrawStamp(DrawStamp& stamp);

  const char* debugName = "normal gump";
  int32_t pressedButtonId = 0;
  int32_t repeatCounter = 0;
  int32_t currentFrame = 0;
  int32_t frameCount = 0;
  int32_t stride = 0;
  int32_t width = 0, height = 0;
  int32_t minimisedWidth = 0, minimisedHeight = 0;
  int32_t x = 0, y = 0;
  CObj* object = nullptr;
  GumpFrame* frames = nullptr;
  CGump* next = nullptr;
  CGump* prev = nullptr;
  CGump* firstChild = nullptr;
  CGump* parent = nullptr;
  CGump* lastChild = nullptr;
  int32_t artId = -1;
  uint8_t page = 0;
  uint8_t enabled = 1;
  int32_t preDrawn = 0;
  int32_t minimised = 0;
  int32_t visible = 1;
  int32_t pressX = 0, pressY = 0;
  int32_t restoreX = 0, restoreY = 0;
  int32_t minimisedX = 0, minimisedY = 0;
  int32_t gridCellX = 0, gridCellY = 0;
  int32_t tooltipId = -123;
  // Buttons only: the button is found only while this equals the parent's minimised flag.
  int32_t shownWhenMinimised = 0;
  // The grid cell coordinates are recorded in the minimised-gump grid for this gump.
  bool gridCellHeld = false;

 protected:
  // What CGump::PreDraw and CGump::Draw read: visibility, place and size, transparency, the current
  // bitmap's pixels or the art id; then the children's stamps in drawing order.
  bool AddBaseDrawStamp(DrawStamp& stamp);
  // Whether the gump is visible and, when it is, its place on the screen and its size (the start
  // of every stamp); true when visible.
  bool AddPlaceDrawStamp(DrawStamp& stamp) const;
  bool AddChildrenDrawStamps(DrawStamp& stamp);
};

// True when `g` is of exactly type T (not of a class derived from it).
template <typename T>
bool IsExactly(const CGump& g) {
  return typeid(g) == typeid(T);
}

// Rectangle helpers shared by the gump code.
void GumpRectUnion(ScreenRect& a, const ScreenRect& b);
// The intersection of two overlapping rectangles.
void GumpRectIntersect(const ScreenRect& a, const ScreenRect& b, ScreenRect& out);
// Strict overlap of two half-open rectangles (the renderer's RectsOverlap).
int RectsOverlap(const ScreenRect& a, const ScreenRect& b);
