/*
 * Builds and runs the parchment window that its derived classes fill with text. The constructor
 * makes frame 0 for the open window and frame 1 for the minimised one, and MakeCommonChildren adds
 * the controls. Mouse input goes through a small state: press, drag, tick and release share
 * clickState, buttonHeld and dragged to tell a click, a double click and a drag apart. Resize
 * moves the controls, rebuilds frame 0 and the text area, then lets the derived class lay out its
 * text.
 */
#include "windows/scroll_text_gump.h"

#include <algorithm>
#include <cstdlib>

#include "gump/background_painters.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/draw_stamp.h"
#include "gump/gump_services.h"
#include "gump/shared_callbacks.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "windows/window_frames.h"

namespace {
constexpr int kMinimiseArt = 2093, kResizeArt = 2094, kResizeHoverArt = 2095;
constexpr int kUpArt = 2084, kDownArt = 2085, kThumbArt = 31, kRuleArt = 2091;
constexpr int kHeight = 300;
constexpr int kDragSlop = 4;
}  // namespace

int ParchmentBottomMargin() { return SizeOfArt(kResizeArt).h; }

CScrollTextGump::CScrollTextGump(int x_, int y_, const char* name, int minimisedArt)
    : CGump(x_, y_, nullptr, nullptr, 2, 1, kHeight) {
  debugName = name;
  artId = kBackgroundArt;
  // Rounds the width up to a multiple of 8, so an art 301 wide gives 304; Resize applies the same
  // rounding.
  width = stride = (std::max(SizeOfArt(kBackgroundArt).w, 1) + 7) & ~7;
  height = kHeight;
  SetFrameBitmap(0, width, height);
  const FrameBitmap* small = FrameFromArt(this, 1, minimisedArt);
  minimisedWidth = small->width;
  minimisedHeight = small->height;
  SetTextArea();
}

// With width 304 and textLeft 38 the right edge is 255, and 255 - 38 + 1 = 218 is even, so it
// stays. At height 300 the bottom is 222.
void CScrollTextGump::SetTextArea() {
  textRight = width - 49;
  // The text's width (right - left + 1) stays even.
  if ((textRight - textLeft + 1) % 2 != 0) textRight = width - 50;
  textBottom = height - 78;
}

// The lower controls are placed from the bottom edge less the resize art's height, so height must
// be set before this runs.
void CScrollTextGump::MakeCommonChildren(void (*up)(CGump*), void (*down)(CGump*)) {
  const int H = ParchmentBottomMargin(), h = height;
  thumb = new CThumbGump(256, 72, true, h - H - 56, this, kThumbArt);
  thumb->AddGump(this);
  auto* minimise = new CButtonGump(137, 0, this, CButtonGump::kPush, 0, &MinimizeOwnerCallback, kMinimiseArt, kMinimiseArt);
  minimise->AddGump(this);
  auto* resize = new CButtonGump(137, h - H - 3, this, CButtonGump::kPush, 0, &OnVerticalResizeButton, kResizeArt, kResizeArt);
  resize->hoverArt = kResizeHoverArt;
  resize->AddGump(this);
  auto* upArrow = new CButtonGump(249, 56, this, CButtonGump::kAutoRepeat, 0, up, kUpArt, kUpArt);
  upArrow->AddGump(this);
  auto* downArrow = new CButtonGump(249, h - H - 52, this, CButtonGump::kAutoRepeat, 0, down, kDownArt, kDownArt);
  downArrow->AddGump(this);
}

FrameBitmap* CScrollTextGump::PaintBackground() {
  FrameBitmap* b = FrameAt(0);
  // The frame is made again when its size no longer matches the window, and zeroed so that no old
  // pixels remain where the art draws nothing.
  if (!b || b->width != width || b->height != height) b = SetFrameBitmap(0, width, height);
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  const int top = SizeOfArt(kMinimiseArt).h, H = ParchmentBottomMargin();
  DrawScrollBackground(kBackgroundArt, 2, b, top - 1, H);
  const ScreenRect all{0, 0, b->width, b->height};
  DrawArtInto(kRuleArt, 30, top + 34, b, all);
  DrawArtInto(kRuleArt, 31, height - H - 48, b, all);
  return b;
}

// Both ends count: at width 304 the strip covers x 256 to 279.
bool CScrollTextGump::OnTrackStrip(int px, int py) const {
  return px >= width - 48 && px <= width - 25 && py >= textTop && py <= textBottom;
}

void CScrollTextGump::Draw(const ScreenRect& dirty) { DrawFrameAndChildren(this, dirty); }

// Adds just what shows in the present state, so a change inside a hidden or minimised window does
// not alter the stamp. The casts through uint32_t keep a negative y from spilling into the half
// that holds x.
bool CScrollTextGump::AddFrameAndChildrenStamp(DrawStamp& stamp) {
  stamp.Add(static_cast<uint64_t>(visible));
  if (!visible) return true;
  int sx = 0, sy = 0;
  GumpToScreenCoords(sx, sy);
  stamp.Add((uint64_t(uint32_t(sx)) << 32) | uint32_t(sy));
  stamp.Add(static_cast<uint64_t>(minimised));
  if (minimised) {
    stamp.AddBitmap(FrameAt(1));
    return true;
  }
  stamp.Add((uint64_t(uint32_t(width)) << 32) | uint32_t(height));
  stamp.AddBitmap(FrameAt(0));
  return AddChildrenDrawStamps(stamp);
}

void CScrollTextGump::HandleLButtonDown(int px, int py) {
  pressX = px;
  pressY = py;
  buttonHeld = 1;
  tickCounter = 1;
  BringToFront(false);
  // A second press while the first click is still open makes state 2, which the release turns into
  // a double click.
  if (clickState == 1) {
    clickState = 2;
  } else {
    clickState = 1;
    pressTime = gumpsvc::Get().tickCount();
  }
}

void CScrollTextGump::HandleMouseDrag(int px, int py) {
  ResetCursor(0);
  if (!buttonHeld) return;
  // Moving more than 4 pixels on either axis ends the click, but the window follows smaller moves
  // too.
  if (clickState != 0 && (std::abs(px - pressX) > kDragSlop || std::abs(py - pressY) > kDragSlop)) {
    dragged = 1;
    clickState = 0;
  }
  MoveGump(px - pressX, py - pressY);
}

void CScrollTextGump::HandleMouseTick() {
  if (buttonHeld) {
    // The press sets the counter to 1, so the first tick pages and sets 0, the next one counts
    // back to 1, and the one after pages again.
    if (tickCounter == 1) {
      tickCounter = 0;
      PageToPoint(pressX, pressY);
    } else {
      ++tickCounter;
    }
  }
  // Too late for a second press: the click ends, and a button still down counts as a drag, so its
  // release does nothing more.
  if (clickState == 1 && gumpsvc::Get().tickCount() - pressTime > gumpsvc::Get().doubleClickTime()) {
    clickState = 0;
    if (buttonHeld) dragged = 1;
  }
}

// State 1 is left alone here, because the second press of a double click needs to find it.
void CScrollTextGump::HandleLButtonUp(int, int) {
  buttonHeld = 0;
  if (dragged) {
    dragged = 0;
    clickState = 0;
  } else if (clickState == 2) {
    clickState = 0;
    if (minimised) Restore();
  }
  MouseManager::ReleaseCaptureOf(this);
}

void CScrollTextGump::HandleRButtonUp(int, int) { ReleaseAndClose(this); }

// The halves come from the old size, so they must be taken before width and height change.
// Children beyond the old middle follow the right or bottom edge; the others stay. AfterResize
// comes last because it relies on the new frame and text area.
void CScrollTextGump::Resize(int w, int h, int) {
  w = (w + 7) & ~7;
  const int dw = w - width, dh = h - height, halfW = width / 2, halfH = height / 2;
  for (CGump* c = firstChild; c; c = c->next) {
    if (c->IsThumbGump()) {
      auto* t = static_cast<CThumbGump*>(c);
      t->x += dw;
      t->minX += dw;
      t->maxX += dw;
      // The track's lower limit follows the height but stops at minY, and a thumb below the new
      // limit is pulled up to it.
      t->maxY = std::max(t->minY, t->maxY + dh);
      t->y = std::min(t->y, t->maxY);
    } else if (MovesWithBoth(c)) {
      c->x += dw;
      c->y += dh;
    } else {
      if (c->x > halfW) c->x += dw;
      if (c->y > halfH) c->y += dh;
    }
  }
  width = stride = w;
  height = h;
  SetFrameBitmap(0, width, height);
  SetTextArea();
  AfterResize();
}
