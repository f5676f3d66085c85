/*
 * Paints a container's art and items into a bitmap and turns mouse input over it into clicks, item
 * drags and drops. Item changes either redraw a rectangle at once or mark one that is repainted
 * just before the next draw. The pointer's position picks an item by its visible pixels, and that
 * one item pointer serves for hover, press and drag start. Picking up goes through CObjectManager,
 * while a drop only sends a packet and leaves the shown contents alone. The container and its
 * window point at each other, and the destructor relies on that link to decide whether it still
 * has contents to empty.
 */
#include "windows/container_gump.h"

#include <algorithm>

#include "core/app.h"
#include "core/random.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/draw_stamp.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "net/world_packets.h"
#include "windows/item_actions.h"
#include "windows/item_picture.h"
#include "windows/item_prop_gump.h"
#include "windows/trade_gump.h"
#include "windows/window_closing.h"
#include "world/container_obj.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"
#include "world/tile_data.h"

namespace {

constexpr int kBankBoxLayer = 29;
constexpr uint32_t kWearable = 0x400000;

// Worn hair (tile layers 11 and 16) is neither drawn nor hit in a container window.
bool IsHiddenWearable(const CObj& item) {
  const ItemTileData& t = ItemTile(item.ArtId());
  // The quality field is read as a layer only when the wearable flag is set, so another tile with
  // quality 11 stays visible.
  return (t.flags & kWearable) && (t.quality == 11 || t.quality == 16);
}

bool InArts(int art, std::initializer_list<int> arts) { return std::find(arts.begin(), arts.end(), art) != arts.end(); }
bool IsChestArt(int art) { return (art >= 66 && art <= 68) || (art >= 73 && art <= 76) || art == 78 || art == 79; }

// The right and bottom edges are exclusive and nothing is checked here, so the rectangle must
// already be clipped to the bitmap. Zero is also what HitTest takes for a see-through pixel.
void ClearRect(FrameBitmap* b, const ScreenRect& r) {
  for (int32_t row = r.top; row < r.bottom; ++row)
    std::fill(b->pixels + static_cast<std::size_t>(row) * b->width + r.left,
              b->pixels + static_cast<std::size_t>(row) * b->width + r.right, uint16_t{0});
}

// A rectangle wholly outside the bitmap comes out empty, which the caller has to test before it
// paints.
ScreenRect ClipToBitmap(const ScreenRect& r, const FrameBitmap* b) {
  return ScreenRect{std::max(r.left, 0), std::max(r.top, 0), std::min<int32_t>(r.right, b->width),
                    std::min<int32_t>(r.bottom, b->height)};
}

// One axis of a position kept inside [low, high): an item wider than the area stays at its low edge.
int32_t KeepInside(int32_t pos, int32_t size, int32_t low, int32_t high) {
  // With low 10, high 100 and size 20, position 5 becomes 11 and position 95 becomes 100 - 20 - 1
  // = 79. With size 120 the second step gives -21, and the third brings it back to 10.
  if (pos <= low) pos = low + 1;
  if (pos + size >= high) pos = high - size - 1;
  if (pos < low) pos = low;
  return std::max(pos, 0);
}

// Only the stack's hue is normalised here, so the record of the item in hand must already hold a
// normalised one. Both sides need the stackable flag and a positive amount.
bool SameStack(const CDynamicObj& stack, const DraggedItemRecord& hand) {
  return stack.graphic == hand.graphic && NormalizeHue(stack.hue) == hand.hue &&
         (ItemTileFlags(stack.ArtId()) & TileFlag::Stackable) && (hand.tileFlags & TileFlag::Stackable) &&
         stack.amount > 0 && hand.amount > 0;
}

// Both directions must agree: the container lies in the player and the player's layer 29 holds
// this very container.
bool IsBankBox(const CContainerObj* c) {
  const CPlayerMobile* p = ThePlayer();
  return p && c->container == static_cast<const CObj*>(p) && p->Equipment(kBankBoxLayer) == c;
}

}  // namespace

// Returned by reference because the constructor and destructor assign through it; it is null while
// no bank box is open.
CContainerGump*& BankBoxWindow() {
  static CContainerGump* w = nullptr;
  return w;
}

CContainerGump* ContainerWindowOf(CContainerObj* c) {
  // The window's liveness is tested before its type is asked, and the type before the cast.
  if (!c || !c->containerGump || !IsLiveObject(c->containerGump) || !c->containerGump->IsContainerGump()) return nullptr;
  return static_cast<CContainerGump*>(c->containerGump);
}

// Art 60 gets two frames whatever count is passed in, and any other art gets at least one.
CContainerGump::CContainerGump(int x, int y, CContainerObj* container, int frameCount, int w, int h, int art)
    : CGump(x, y, nullptr, container, art == 60 ? 2 : std::max(frameCount, 1), w, h + (art == 2330 ? 20 : 0)) {
  debugName = "container gump";
  artId = art;
  extraHeight = art == 2330 ? 20 : 0;
  stride = w;
  if (container) {
    // The link is made in both directions. The destructor later compares this pointer with itself
    // to learn whether the container still belongs to this window.
    container->containerGump = this;
    ObjectWindows::Watch(container, this);
  }
  SetFrameBitmap(0, width, height);
  if (art == 60) {
    int32_t mw = 0, mh = 0;
    gumpsvc::Get().gumpSize(80, mw, mh);
    // The bitmap is kept at least one pixel in each direction even if the art reports no size,
    // while the minimised measures keep the reported values.
    if (FrameBitmap* mini = SetFrameBitmap(1, std::max(mw, 1), std::max(mh, 1)))
      gumpsvc::Get().drawGump(&SpanCopyTransparent, 80, ScreenRect{0, 0, mw, mh}, 0, 0, FrameBitmapTarget(mini));
    minimisedWidth = mw;
    minimisedHeight = mh;
    auto* minimise = new CButtonGump(CButtonGump::Rect{103, 161, 123, 180}, this, CButtonGump::kPush, 0,
                                     &MinimizeOwnerCallback);
    minimise->AddGump(this);
  }
  // Counts the Update calls until the first picture change; it matters for art 9 alone.
  animationTarget = RandomInt(20) + 5;
  RedrawAll();
  if (container && IsBankBox(container)) BankBoxWindow() = this;
  PlayOpeningSound();
}

CContainerGump::~CContainerGump() {
  closing = 1;
  CloseBarksOwnedBy(this);
  CContainerObj* c = Container();
  ObjectWindows::UnwatchAll(this);
  // A container that is being destroyed has let go of its window first: only a window its container
  // still points at empties it (and, for the bank box, releases it).
  const bool containerAlive = c && c->containerGump == this;
  if (containerAlive) {
    // Cleared before the contents are deleted, so that ContainerWindowOf finds no window for this
    // container and nothing is marked or repainted in one that is closing.
    c->containerGump = nullptr;
    // A corpse keeps its contents when its window closes.
    if (!c->IsCorpse()) {
      bool& quiet = TeardownFlags().deletingBarks;
      const bool saved = quiet;
      quiet = true;
      c->DeleteContents();
      // The earlier value is put back instead of false, so a caller that had already set the flag
      // keeps it set.
      quiet = saved;
    }
  }
  if (tradeWindow) tradeWindow->ForgetPane(this);
  if (BankBoxWindow() == this) {
    BankBoxWindow() = nullptr;
    if (containerAlive) {
      // The window lets go of the container before releasing it, so the rest of the destruction
      // holds no pointer to it.
      object = nullptr;
      c->Release();
    }
  }
  PlayClosingSound();
}

CContainerObj* CContainerGump::Container() const {
  return object && IsLiveObject(object) && object->IsContainer() ? static_cast<CContainerObj*>(object) : nullptr;
}

// The pointers are only compared and never followed, since the object is on its way out.
void CContainerGump::ForgetObject(const CObj* obj) {
  if (object == obj) object = nullptr;
  if (pressedItem == obj) pressedItem = nullptr;
}

void CContainerGump::ForgetItem(const CDynamicObj* item) {
  if (pressedItem == item) pressedItem = nullptr;
}

// A pane inside a trade window is neither raised nor moved by itself; the whole trade window is.
CGump* CContainerGump::MovingWindow() {
  if (tradeWindow && IsLiveObject(tradeWindow)) return tradeWindow;
  return this;
}

// Opening sounds are split more finely than closing ones: arts 60 and 61 open with 72, 63 and 65
// with 79, yet all four close with 88. An art in none of the groups is silent.
void CContainerGump::PlayOpeningSound() const {
  const int art = artId;
  if (art == 60 || art == 61) PlayWindowSound(72);
  else if (InArts(art, {62, 72, 77, 81})) PlayWindowSound(47);
  else if (art == 63 || art == 65) PlayWindowSound(79);
  else if (IsChestArt(art)) PlayWindowSound(45);
}

void CContainerGump::PlayClosingSound() const {
  const int art = artId;
  if (InArts(art, {60, 61, 63, 65})) PlayWindowSound(88);
  else if (InArts(art, {62, 72, 77, 81})) PlayWindowSound(46);
  else if (IsChestArt(art)) PlayWindowSound(44);
}

ScreenRect CContainerGump::ItemRect(const CObj& item) const {
  const ItemPicture p = ContainerItemPicture(item, false, IsGameBoard());
  int32_t w = 0, h = 0;
  PictureSize(p, w, h);
  if (p.doubled) {
    w += kPileShift;
    h += kPileShift;
  }
  return ScreenRect{item.locX, item.locY, item.locX + w, item.locY + h};
}

void CContainerGump::RedrawAll() {
  // The full repaint covers whatever was marked, so the mark is dropped to save a second pass.
  pending = ScreenRect{};
  RedrawItems(ScreenRect{0, 0, width, height});
}

void CContainerGump::Invalidate(const ScreenRect& rect) {
  if (rect.Empty()) return;
  // An empty mark is replaced, not united, so the default rectangle at the origin cannot stretch
  // the result. Two separate marks grow into one rectangle around both, which repaints the items
  // between them too.
  if (pending.Empty())
    pending = rect;
  else
    GumpRectUnion(pending, rect);
}

void CContainerGump::RepaintPending() {
  if (pending.Empty()) return;
  const ScreenRect r = pending;
  // The mark is taken and cleared before painting, so a mark made while painting would survive for
  // the next draw.
  pending = ScreenRect{};
  RedrawItems(r);
}

// Rebuilds the rectangle from the bottom up: cleared pixels, the art, the animated picture of art
// 9, then each item that touches the rectangle, cut off at its edges.
void CContainerGump::RedrawItems(const ScreenRect& rect) {
  if (TeardownFlags().teardown) return;
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  const ScreenRect clip = ClipToBitmap(rect, b);
  if (clip.Empty()) return;
  ClearRect(b, clip);
  // The art starts extraHeight rows down, which leaves 20 free rows above the board of art 2330.
  gumpsvc::Get().drawGump(&SpanCopyTransparent, artId, clip, 0, extraHeight, FrameBitmapTarget(b));
  if (artId == 9) DrawAnimationPicture();
  CContainerObj* c = Container();
  if (!c) return;
  const bool board = IsGameBoard();
  // Painting runs from the tail to the head, so the head item ends up on top. ItemAt walks the
  // other way and therefore finds the topmost item first.
  for (CObj* o = c->contentList.Tail(); o; o = ContentList::Prev(o)) {
    if (!o->IsDynamic() || IsHiddenWearable(*o)) continue;
    const ItemPicture p = ContainerItemPicture(*o, o == pressedItem, board);
    int32_t w = 0, h = 0;
    if (!PictureSize(p, w, h)) continue;
    const int32_t shift = p.doubled ? kPileShift : 0;
    // The second copy of a doubled pile lies kPileShift further right and down, so the overlap
    // test has to include it.
    const ScreenRect r{o->locX, o->locY, o->locX + w + shift, o->locY + h + shift};
    if (!RectsOverlap(r, clip)) continue;
    DrawPicture(p, b, clip, o->locX, o->locY);
  }
}

void CContainerGump::DrawAnimationPicture() {
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(animationPicture, w, h);
  gumpsvc::Get().drawGump(&SpanCopyTransparent, animationPicture, ScreenRect{45, 30, 45 + w, 30 + h}, 45, 30,
                          FrameBitmapTarget(b));
}

CDynamicObj* CContainerGump::ItemAt(int px, int py) {
  if (px < 0 || py < 0 || px >= width || py >= height) return nullptr;
  CContainerObj* c = Container();
  if (!c) return nullptr;
  const bool board = IsGameBoard();
  for (CObj* o = c->contentList.Head(); o; o = ContentList::Next(o)) {
    if (!o->IsDynamic() || IsHiddenWearable(*o)) continue;
    // The test is made on the picture's own pixels, so a click through a hole in one item reaches
    // the item beneath it.
    if (PicturePixel(ContainerItemPicture(*o, false, board), px - o->locX, py - o->locY))
      return static_cast<CDynamicObj*>(o);
  }
  return nullptr;
}

CObj* CContainerGump::GetObjectAt(int px, int py) { return ItemAt(px, py); }

void CContainerGump::PlaceItem(CObj* item) {
  // While the whole contents arrive, each item keeps the place the server gave it; the window is
  // repainted once they are all in.
  if (!item || ContentsLoadingFlag()) return;
  ScreenRect area;
  GetContainerItemArea(artId, area);
  int32_t w = 0, h = 0;
  PictureSize(ContainerItemPicture(*item, false, IsGameBoard()), w, h);
  // Measured before the item moves, because both the spot it leaves and the spot it takes must be
  // repainted.
  const ScreenRect before = ItemRect(*item);
  item->locX = static_cast<int16_t>(KeepInside(item->locX, w, area.left, area.right));
  item->locY = static_cast<int16_t>(KeepInside(item->locY, h, area.top, area.bottom));
  Invalidate(before);
  Invalidate(ItemRect(*item));
}

// Tries three targets in turn: a container under the pointer, a matching stack under it, then the
// window's own item area. Any other item under the pointer is ignored and the drop lands in the
// area.
bool CContainerGump::DropItem(int px, int py) {
  MovingWindow()->BringToFront(false);
  // The dragged picture is raised after the window, otherwise the window just raised would cover
  // it.
  CGump* hand = CObjectManager::DragWindow();
  if (hand && IsLiveObject(hand)) hand->BringToFront(false);
  // In a trade only the player's own pane accepts items.
  if (tradeWindow && (!IsLiveObject(tradeWindow) || tradeWindow->ownPane != this)) return false;
  const DraggedItemRecord& held = CObjectManager::DraggedItem();
  const int32_t handW = hand && IsLiveObject(hand) ? hand->width : 0;
  const int32_t handH = hand && IsLiveObject(hand) ? hand->height : 0;
  PacketBuffer p;
  if (CDynamicObj* under = ItemAt(px, py)) {
    if (under->IsContainer()) {
      ScreenRect inner;
      GetContainerItemArea(GetContainerGumpId(under->graphic), inner);
      // The picture in hand must fit the inner area of the container it is dropped on; if not,
      // nothing is sent.
      if (inner.Width() < handW || inner.Height() < handH) return false;
      BuildDropItemOnObject(p, held.serial, under->serial);
      SendWindowPacket(p);
      return true;
    }
    if (SameStack(*under, held)) {
      // The packet carries the stack's own position and serial, so the stack itself is named as
      // the destination.
      BuildDropItem(p, held.serial, static_cast<uint16_t>(under->locX), static_cast<uint16_t>(under->locY),
                    static_cast<uint8_t>(under->z), under->serial);
      SendWindowPacket(p);
      return true;
    }
  }
  CContainerObj* c = Container();
  if (!c) return false;
  ScreenRect area;
  GetContainerItemArea(artId, area);
  // The item is centred on the pointer and then held inside the area. With an area from 20 to 120,
  // a width of 40 and the pointer at 110, 90 is cut to 80. The lower bound is applied last, so an
  // item too wide starts at the left edge.
  int32_t dx = px - handW / 2, dy = py - handH / 2;
  dx = std::max(std::min(dx, area.right - handW), area.left);
  dy = std::max(std::min(dy, area.bottom - handH), area.top);
  // Negative values are raised to 0 first, since the unsigned cast would turn them into large
  // coordinates.
  BuildDropItem(p, held.serial, static_cast<uint16_t>(std::max(dx, 0)), static_cast<uint16_t>(std::max(dy, 0)), 0,
                c->serial);
  SendWindowPacket(p);
  return true;
}

void CContainerGump::PreDraw(const ScreenRect& dirty) {
  RepaintPending();
  CGump::PreDraw(dirty);
}

void CContainerGump::Draw(const ScreenRect& dirty) {
  RepaintPending();
  currentFrame = minimised && FrameAt(1) ? 1 : 0;
  CGump::Draw(dirty);
}

// The items, their hover hue and the animated picture are painted into frame 0; the placed items
// still waiting for their repaint are painted first, as Draw would.
bool CContainerGump::AddDrawStamp(DrawStamp& stamp) {
  // A derived class is refused, as it may draw something that the stamp made here does not cover.
  if (!IsExactly<CContainerGump>(*this)) return false;
  RepaintPending();
  currentFrame = minimised && FrameAt(1) ? 1 : 0;
  return AddBaseDrawStamp(stamp);
}

int CContainerGump::HitTest(int px, int py) {
  // Chosen again here because the pointer may be tested after the window was minimised or restored
  // but before it is drawn.
  currentFrame = minimised && FrameAt(1) ? 1 : 0;
  return FramePixel(CurrentBitmap(), px, py) != 0;
}

void CContainerGump::HandleLButtonDown(int px, int py) {
  MovingWindow()->BringToFront(false);
  held = 1;
  clicks.Press(px, py);
  pressX = moveX = px;
  pressY = moveY = py;
  CDynamicObj* old = pressedItem;
  pressedItem = minimised ? nullptr : ItemAt(px, py);
  // The marked item is painted differently, so the old and the new one both need a repaint, and an
  // unchanged mark needs none.
  if (old != pressedItem) {
    if (old) RedrawItems(ItemRect(*old));
    if (pressedItem) RedrawItems(ItemRect(*pressedItem));
  }
}

void CContainerGump::StartItemDrag() {
  CDynamicObj* item = pressedItem;
  if (!item) return;
  // Items in the other side's pane of a trade cannot be picked up, so the press is simply
  // forgotten.
  if (tradeWindow && (!IsLiveObject(tradeWindow) || tradeWindow->ownPane != this)) {
    pressedItem = nullptr;
    return;
  }
  if (CObjectManager::DragInProgress() || PlayerIsGhost()) return;
  // The mark, the press and the click state are all cleared before the item is handed over, so no
  // later tick or release can act on an item that has left the window.
  pressedItem = nullptr;
  held = 0;
  clicks.Reset();
  CObjectManager::GetObject(item, 0);
}

void CContainerGump::HandleMouseDrag(int px, int py) {
  if (!held) return;
  if (pressedItem) {
    if (clicks.Move(px, py) == ClickMachine::Event::DragStart) StartItemDrag();
    return;
  }
  // Pressed beside the items: the window follows the mouse (and the press is no click any more).
  const int dx = px - moveX, dy = py - moveY;
  // A drag without movement keeps the click alive. The anchor is never advanced: coordinates are
  // relative to the window, so once the window has followed, the pointer is over the anchor again.
  if (dx == 0 && dy == 0) return;
  clicks.Reset();
  MovingWindow()->MoveGump(dx, dy, true, nullptr, true);
}

void CContainerGump::HandleMouseTick() {
  switch (clicks.Tick()) {
    // Holding the button still starts the same pick-up as moving the mouse does.
    case ClickMachine::Event::Held: StartItemDrag(); break;
    case ClickMachine::Event::SingleClick:
      if (pressedItem) SingleClickItem(pressedItem);
      break;
    default: break;
  }
}

void CContainerGump::HandleLButtonUp(int, int) {
  held = 0;
  const ClickMachine::Event e = clicks.Release();
  if (e == ClickMachine::Event::DoubleClick) {
    // While a target is being chosen, a double click neither restores the window nor uses an item.
    if (!CApp::Instance().targeting) {
      if (minimised)
        Restore();
      else if (pressedItem && !PlayerIsGhost())
        UseObject(pressedItem);
    }
  } else if (e == ClickMachine::Event::HeldRelease && pressedItem) {
    SingleClickItem(pressedItem);
  }
  MouseManager::ReleaseCaptureOf(this);
}

void CContainerGump::HandleRButtonUp(int px, int py) {
  if (parent) {
    // The parent expects its own coordinates: a release at 10 in a pane placed at x 45 is passed
    // on as 55.
    parent->HandleRButtonUp(px + x, py + y);
    return;
  }
  // Capture is given up while the window still exists; after the delete no member may be touched.
  MouseManager::ReleaseCaptureOf(this);
  delete this;
}

void CContainerGump::HandleMouseMove(int px, int py) {
  if (CApp::Instance().targeting && !minimised)
    MouseManager::SetCursor(19);
  else
    ResetCursor(0);
  // During a press the marked item is the pressed one, and hovering must not replace it.
  if (held) return;
  CDynamicObj* now = minimised ? nullptr : ItemAt(px, py);
  if (now == pressedItem) return;
  CDynamicObj* old = pressedItem;
  pressedItem = now;
  if (old) RedrawItems(ItemRect(*old));
  if (now) RedrawItems(ItemRect(*now));
}

void CContainerGump::HandleMouseMoveAway() {
  CGump::HandleMouseMoveAway();
  if (held || !pressedItem) return;
  CDynamicObj* old = pressedItem;
  pressedItem = nullptr;
  RedrawItems(ItemRect(*old));
}

void CContainerGump::Update() {
  if (artId != 9) return;
  if (++animationCounter < animationTarget) return;
  animationCounter = 0;
  animationTarget = RandomInt(20) + 5;
  // The counter has run out: the picture flips between 69 and 70 and a new random delay begins.
  animationPicture = animationPicture == 69 ? 70 : 69;
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(animationPicture, w, h);
  RedrawItems(ScreenRect{45, 30, 45 + w, 30 + h});
}

void ContainerContentsArrived(CContainerObj* container) {
  if (CContainerGump* w = ContainerWindowOf(container)) w->RedrawAll();
}

void CloseContainerOnMove() {
  if (CContainerGump* bank = BankBoxWindow()) CloseLiveWindow(bank);
}

void PlaceItemInWindow(CContainerObj* container, CObj* item) {
  if (CContainerGump* w = ContainerWindowOf(container)) w->PlaceItem(item);
}

void ContainerAreaChanged(CContainerObj* container, const ScreenRect& rect) {
  if (CContainerGump* w = ContainerWindowOf(container)) w->Invalidate(rect);
}

void ForgetMarkedItem(CDynamicObj* item) {
  for (CGump* g = CGumpManager::Head(); g; g = g->next) {
    // The next pointer of a window that is no longer live must not be read, so the walk ends
    // there.
    if (!IsLiveObject(g)) break;
    if (g->IsContainerGump()) static_cast<CContainerGump*>(g)->ForgetItem(item);
    // Trade panes are children of their trade window, so the direct children are searched as well
    // as the top-level windows.
    for (CGump* c = g->firstChild; c; c = c->next)
      if (IsLiveObject(c) && c->IsContainerGump()) static_cast<CContainerGump*>(c)->ForgetItem(item);
  }
}
