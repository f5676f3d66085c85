/*
 * Joins two arrow buttons and a thumb over a tiled track, and turns their reports into scroll
 * calls on the parent. In the other direction the parent calls SetThumbPos when its content has
 * moved. The bar keeps no scroll position, just the arrow that a press on the track is working.
 */
#include "gump/chat_scroll_bar.h"

#include <algorithm>

#include "gump/button_callbacks.h"
#include "gump/chat_border.h"
#include "gump/draw_stamp.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

namespace {

CButtonGump* AddArrow(ChatScrollBar* bar, int id, int upArt, int downArt) {
  auto* b = new CButtonGump(0, 0, bar, CButtonGump::kAutoRepeat, 0, CallHandleButtonPress, upArt, downArt);
  // The id is also the direction: HandleButtonPress hands it on unchanged to OnScrollLine.
  b->buttonId = id;
  b->reportFlag = 1;
  b->AddGump(bar);
  return b;
}

}  // namespace

ChatScrollBar::ChatScrollBar(CGump* parent) : ChatFamilyGump(0, 0, nullptr, nullptr, 1, 1, 1) {
  debugName = "chat scroll bar";
  up = AddArrow(this, 0, kUpArt, kUpPressedArt);
  down = AddArrow(this, 1, kDownArt, kDownPressedArt);
  // SetThumbPos needs a thumb even before SetRect has run: ChatPane adds its items, each with a
  // scroll report, before its layout.
  thumb = new CThumbGump(0, up->height, true, up->height + 1, this, kThumbArt);
  thumb->AddGump(this);
  AddGump(parent);
}

void ChatScrollBar::SetRect(int nx, int ny, int h) {
  x = nx;
  y = ny;
  int32_t w = 0, hTrack = 0;
  gumpsvc::Get().gumpSize(kTrackArt, w, hTrack);
  width = std::max<int32_t>(w, 1);
  height = std::max(h, 1);
  stride = width;
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  TileArtVertically(b, kTrackArt, 0, 0, height);
  down->y = height - down->height;
  // The thumb is made anew for the track's new length (a capture it held goes with it).
  delete thumb;
  // In a bar 100 high with arrows of 15 the limit is 85; one only 20 high gets 16 instead of 5, so
  // the limit stays past the start. The former position is not carried over, so the thumb needs a
  // new SetThumbPos.
  thumb = new CThumbGump(0, up->height, true, std::max(height - down->height, up->height + 1), this, kThumbArt);
  thumb->AddGump(this);
}

// The track is the bitmap; the arrows and the thumb are children that answer for themselves.
bool ChatScrollBar::AddDrawStamp(DrawStamp& stamp) {
  if (!IsExactly<ChatScrollBar>(*this)) return false;  // a derived class draws its own way
  return AddBaseDrawStamp(stamp);
}

void ChatScrollBar::SetThumbPos(int position, int range) { thumb->SetPosition(position, std::max(range, 1)); }

void ChatScrollBar::HandleLButtonDown(int px, int py) {
  // The arrow is remembered so that ticks and the release reach the one that took the press, even
  // if the thumb has since moved past the pointer.
  pressedArrow = py < thumb->y ? up : down;
  pressing = 1;
  pressedArrow->HandleLButtonDown(px - pressedArrow->x, py - pressedArrow->y);
}

void ChatScrollBar::HandleMouseTick() {
  if (pressing && pressedArrow) pressedArrow->HandleMouseTick();
}

void ChatScrollBar::HandleLButtonUp(int px, int py) {
  // The copy lets the pressed state be cleared before the arrow handles its release.
  CButtonGump* arrow = pressedArrow;
  pressing = 0;
  pressedArrow = nullptr;
  if (arrow) arrow->HandleLButtonUp(px - arrow->x, py - arrow->y);
  MouseManager::SetCapture(nullptr);
}

void ChatScrollBar::HandleButtonPress(int buttonId) {
  if (ChatFamilyGump* p = AsChatFamily(parent)) p->OnScrollLine(buttonId, this);
}

void ChatScrollBar::HandleScroll(int position, int range, CGump*) {
  if (ChatFamilyGump* p = AsChatFamily(parent)) p->OnScrollFraction(position, range, this);
}
