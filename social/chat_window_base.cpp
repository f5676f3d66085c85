/*
 * Draws, hit-tests, moves and restores a window whose visible surface is made up of its children.
 * firstChild is the front one: Draw runs from lastChild backwards, while the hit tests start at
 * firstChild. A press starts a drag and, when minimised, a click count. HandleMouseTick lets that
 * count expire and CommonRelease reads the result, so a deriving class must call CommonRelease on
 * release to end the drag.
 */
#include "social/chat_window_base.h"

#include <algorithm>

#include "core/view_state.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"

namespace {

// The world pixels under the windows are saved in at most this many pieces by these windows.
constexpr int kSaveUnderLimit = 4096;

ScreenRect ChildRect(const CGump* c) { return c->ScreenRectOf(); }

}  // namespace

ChatWindowBase::ChatWindowBase(int x, int y, int w, int h, int minimisedArt)
    : ChatFamilyGump(x, y, nullptr, nullptr, 2, w, h) {
  SetMinimisedPicture(minimisedArt);
}

void ChatWindowBase::SetMinimisedPicture(int art) {
  pictureArt = art;
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  minimisedWidth = w;
  minimisedHeight = h;
  // An art of size 0 still gets a 1 by 1 bitmap, while minimisedWidth and minimisedHeight keep the
  // real size.
  if (FrameBitmap* b = SetFrameBitmap(1, std::max(w, 1), std::max(h, 1)))
    gumpsvc::Get().drawGump(&SpanCopyTransparent, art, ScreenRect{0, 0, w, h}, 0, 0, FrameBitmapTarget(b));
}

CGump* ChatWindowBase::GetGumpAt(int px, int py, CGump* excluded) {
  if (!HitTest(px, py)) return nullptr;
  if (minimised) return this;
  int sx = px, sy = py;
  GumpToScreenCoords(sx, sy);
  for (CGump* c = firstChild; c; c = c->next) {
    if (!c->visible || c == excluded) continue;
    int cx = sx, cy = sy;
    c->ScreenToGumpCoords(cx, cy);
    if (!c->HitTest(cx, cy)) continue;
    // A child that is hit but returns no gump is passed over; the next one behind it is tried, and
    // the window itself answers last.
    if (CGump* g = c->GetGumpAt(cx, cy, nullptr)) return g;
  }
  return this;
}

void ChatWindowBase::PreDraw(const ScreenRect& dirty) {
  if (!visible) return;
  ScreenRect r = ScreenRectOf();
  if (minimised) {
    r.right = r.left + minimisedWidth;
    r.bottom = r.top + minimisedHeight;
  } else {
    // A child placed outside the window's own rectangle still counts, so the area grows to take it
    // in before it is cut to the screen.
    for (CGump* c = firstChild; c; c = c->next) GumpRectUnion(r, ChildRect(c));
  }
  const ClientSize screen = GumpScreenSize();
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, screen.width);
  r.bottom = std::min(r.bottom, screen.height);
  if (r.Empty() || !RectsOverlap(r, dirty) || CGumpManager::SaveUnderCount() >= kSaveUnderLimit) return;
  ScreenRect clipped;
  GumpRectIntersect(r, dirty, clipped);
  preDrawn = 1;
  CGumpManager::SaveUnder(clipped);
}

void ChatWindowBase::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  if (minimised) {
    const ScreenRect r = ScreenRectOf();
    if (const FrameBitmap* b = FrameAt(1)) BlitFrameBitmap(b, r.left, r.top, b->width, b->height, dirty, SpanCopyTransparent);
    return;
  }
  for (CGump* c = lastChild; c; c = c->prev) c->Draw(dirty);
}

int ChatWindowBase::HitTest(int px, int py) {
  if (minimised) return FramePixel(FrameAt(1), px, py) != 0;
  int sx = px, sy = py;
  GumpToScreenCoords(sx, sy);
  for (CGump* c = firstChild; c; c = c->next) {
    if (!c->visible) continue;
    int cx = sx, cy = sy;
    c->ScreenToGumpCoords(cx, cy);
    if (c->HitTest(cx, cy)) return 1;
  }
  return 0;
}

void ChatWindowBase::HandleLButtonDown(int px, int py) {
  BringToFront(CGumpManager::Focus() == this);
  pressX = px;
  pressY = py;
  dragging = 1;
  if (!minimised) return;
  if (clickState == 1) {
    clickState = 2;
  } else {
    clickState = 1;
    firstPress = gumpsvc::Get().tickCount();
  }
}

void ChatWindowBase::HandleMouseTick() {
  if (clickState != 1) return;
  // A second press sets clickState to 2 and so stops this timer. If the count is still 1 after the
  // double-click time, a drag still under way marks a held press, which CommonRelease must not
  // take for a click.
  if (gumpsvc::Get().tickCount() - firstPress <= gumpsvc::Get().doubleClickTime()) return;
  clickState = 0;
  if (dragging) heldTooLong = true;
}

void ChatWindowBase::HandleMouseDrag(int px, int py) {
  if (dragging && Movable()) MoveGump(px - pressX, py - pressY, true, nullptr, true);
}

bool ChatWindowBase::CommonRelease() {
  dragging = 0;
  if (heldTooLong) {
    heldTooLong = false;
    clickState = 0;
    if (minimised) return false;
  } else if (clickState == 2) {
    // The state is cleared before Restore, so the restored window starts with no pending click.
    clickState = 0;
    if (minimised) {
      Restore();
      Restored();
    }
  }
  return !minimised;
}
