/*
 * Shows a resizing frame made of four 2-pixel strips and applies the chosen size when the left
 * button is released. The constructor settles the limits, creates the strips, takes a first size
 * from the target and captures the mouse. ResizeTo changes the current size and redraws the
 * strips; the target itself is resized only in HandleLButtonUp, after which the frame deletes
 * itself.
 */
#include "gump/resize_gump.h"

#include <algorithm>
#include <cstring>

#include "core/color_string.h"
#include "core/memory_manager.h"
#include "gump/mouse_manager.h"
#include "gump/static_gumps.h"

namespace {

// Rounds an odd value up: 101 becomes 102, 100 stays.
int32_t Even(int32_t v) { return v + (v & 1); }

// Clears a strip and draws its line: `length` pixels from its start, across its 2-pixel thickness.
void Line(CDumbGump* strip, int32_t length, bool horizontal, uint16_t white) {
  FrameBitmap* b = strip ? strip->CurrentBitmap() : nullptr;
  if (!b || !b->pixels) return;
  // Clearing the whole strip removes the rest of a longer line when the frame shrinks.
  std::memset(b->pixels, 0, static_cast<std::size_t>(b->width) * b->height * sizeof(uint16_t));
  if (horizontal) {
    // The clamp keeps the fill inside the bitmap, and a negative length draws nothing.
    const int32_t n = std::clamp<int32_t>(length, 0, b->width);
    for (int32_t row = 0; row < b->height; ++row) std::fill_n(b->pixels + static_cast<std::size_t>(row) * b->width, n, white);
  } else {
    const int32_t n = std::clamp<int32_t>(length, 0, b->height);
    for (int32_t row = 0; row < n; ++row) std::fill_n(b->pixels + static_cast<std::size_t>(row) * b->width, b->width, white);
  }
}

}  // namespace

CResizeGump::CResizeGump(int x_, int y_, int cw, int ch, int minW, int minH, int maxW, int maxH, CGump* target_,
                         int flag)
    : CGump(x_, y_, nullptr, nullptr, 0, 0, 0) {
  debugName = "resize gump";
  maximumWidth = Even(std::max(maxW, 2));
  maximumHeight = std::max(maxH, 2);
  // The minimum is capped by the maximum because std::clamp requires its lower bound not to exceed
  // the upper one.
  minimumWidth = std::min(Even(std::max(minW, 0)), maximumWidth);
  minimumHeight = std::clamp(minH, 0, maximumHeight);
  currentWidth = std::clamp(Even(cw), minimumWidth, maximumWidth);
  currentHeight = std::clamp(ch, minimumHeight, maximumHeight);
  previousWidth = currentWidth;
  previousHeight = currentHeight;
  // The gump and its strips take the maximum size at once, so resizing redraws and moves strips
  // without reallocating them.
  width = maximumWidth;
  height = maximumHeight;
  target = target_;
  resizeFlag = flag;
  const struct {
    int x, y, w, h;
  } place[4] = {{0, 0, maximumWidth, 2},
                {currentWidth - 2, 0, 2, maximumHeight},
                {0, currentHeight - 2, maximumWidth, 2},
                {0, 0, 2, maximumHeight}};
  for (int i = 0; i < 4; ++i) {
    strips_[i] = new CDumbGump(place[i].x, place[i].y, this, place[i].w, place[i].h, i + 1, nullptr, -1);
    strips_[i]->AddGump(this);
  }
  AddGump(nullptr);
  DrawStrips();
  if (target && VALIDATE_PTR(target)) ResizeTo(target->pressX, target->pressY);
  MouseManager::SetCapture(this);
}

CResizeGump::~CResizeGump() { MouseManager::ReleaseCaptureOf(this); }

void CResizeGump::ResizeTo(int w, int h) {
  previousWidth = currentWidth;
  previousHeight = currentHeight;
  // Rounding after the clamp cannot pass the maximum, since that is even itself: with a maximum of
  // 300, 299 becomes 300.
  currentWidth = Even(std::clamp<int32_t>(w, minimumWidth, maximumWidth));
  currentHeight = std::clamp<int32_t>(h, minimumHeight, maximumHeight);
  DrawStrips();
}

void CResizeGump::DrawStrips() {
  const uint16_t white = RGBTo16(255, 255, 255);
  Line(strips_[kTop - 1], currentWidth - 1, true, white);
  // Only the right and bottom strips move; a width of 200 puts the right one at x = 198, covering
  // the last two columns.
  strips_[kRight - 1]->x = currentWidth - 2;
  Line(strips_[kRight - 1], currentHeight - 1, false, white);
  strips_[kBottom - 1]->y = currentHeight - 2;
  Line(strips_[kBottom - 1], currentWidth - 1, true, white);
  Line(strips_[kLeft - 1], currentHeight - 1, false, white);
}

void CResizeGump::PreDraw(const ScreenRect& dirty) {
  // Passes the dirty rectangle on to the children, from the last one back.
  for (CGump* c = lastChild; c; c = c->prev) c->PreDraw(dirty);
}

void CResizeGump::HandleLButtonUp(int, int) {
  MouseManager::ReleaseCaptureOf(this);
  // The window may have closed meanwhile.
  if (target && PointerRegistry::Instance().Contains(target)) target->Resize(currentWidth, currentHeight, resizeFlag);
  // Must stay last, as no member may be used afterwards.
  delete this;
}
