/*
 * Turns presses and drags on small controls into positions or values that an owner is told about.
 * A scroll thumb moves along a track fixed at construction and reports to its parent; the scroll
 * bar, as such a parent, forwards those reports and the button steps to its listener. The check
 * box flips its state on release and notifies its parent. The slider's knob calls the slider,
 * which computes a value, stores it and then calls its own listener. Mouse positions are taken
 * relative to the control, so a dragged control compares them with the point of the press.
 */
#include "gump/thumb_gump.h"

#include <algorithm>

#include "gump/button_callbacks.h"
#include "gump/control_bitmap.h"
#include "gump/draw_stamp.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

// ---- CThumbGump

CThumbGump::CThumbGump(int x_, int y_, bool vertical_, int trackEnd, CGump*, int art)
    : CGump(x_, y_, nullptr, nullptr, 1, 0, 0) {
  debugName = "Thumb gump";
  artId = art;
  gumpsvc::Get().gumpSize(art, width, height);
  vertical = vertical_ ? 1 : 0;
  // Both bounds of the other axis equal the starting place, so the clamps in HandleMouseDrag pin
  // it. The far bound is not allowed below the near one: a track shorter than the thumb just
  // leaves it no travel.
  if (vertical) {
    minX = maxX = x_;
    minY = y_;
    maxY = std::max(y_, trackEnd - height);
  } else {
    minY = maxY = y_;
    minX = x_;
    maxX = std::max(x_, trackEnd - width);
  }
}

void CThumbGump::SetPosition(int value, int range) {
  if (range < 1) range = 1;
  // Kept on the track whatever the value: a value past the range, or below 0, and products past
  // 32 bits all end at one of the track's ends.
  auto place = [value, range](int32_t lo, int32_t hi) {
    // The range is spread over hi - lo + 1 pixels. With lo 20, hi 119, value 5 and range 10 the
    // place is 20 + 5 * 100 / 10 = 70; value 10 gives 120, which the clamp brings back to 119.
    const int64_t pos = lo + static_cast<int64_t>(value) * (static_cast<int64_t>(hi) - lo + 1) / range;
    return static_cast<int32_t>(std::clamp<int64_t>(pos, lo, hi));
  };
  if (vertical) {
    y = place(minY, maxY);
  } else {
    x = place(minX, maxX);
  }
}

// Sets y alone, so it suits a vertical thumb. On a track from 20 to 119, 50 of 200 pixels above
// give 20 + 100 * 50 / 200 = 45; before equal to all would land one pixel past the track, hence
// the min. An empty text counts as one pixel, which avoids a division by zero.
void CThumbGump::FitToText(int before, int all) {
  if (all < 1) all = 1;
  before = std::clamp(before, 0, all);
  y = std::min(maxY, minY + static_cast<int>(static_cast<int64_t>(maxY - minY + 1) * before / all));
}

// Sends the offset from the track's start, with the track's travel as the range. That range is 0
// when the thumb has no room to move, so a receiver has to check it before dividing.
void CThumbGump::Report() {
  if (!parent) return;
  if (vertical) {
    parent->HandleScroll(y - minY, maxY - minY, this);
  } else {
    parent->HandleScroll(x - minX, maxX - minX, this);
  }
}

void CThumbGump::HandleLButtonDown(int px, int py) {
  dragging = 1;
  pressX = px;
  pressY = py;
}

void CThumbGump::HandleMouseDrag(int px, int py) {
  if (!dragging) return;
  // pressX and pressY keep their values from the press: once the thumb has followed the mouse, the
  // mouse is back at the same point of the thumb and the difference is 0 again.
  const int nx = std::clamp(x + (px - pressX), minX, maxX);
  const int ny = std::clamp(y + (py - pressY), minY, maxY);
  x = nx;
  y = ny;
  Report();
}

void CThumbGump::HandleLButtonUp(int, int) {
  dragging = 0;
  MouseManager::SetCapture(nullptr);
  Report();
}

void CThumbGump::HandleRButtonDown(int px, int py) {
  if (parent) parent->HandleRButtonDown(px, py);
}
void CThumbGump::HandleRButtonUp(int px, int py) {
  if (parent) parent->HandleRButtonUp(px, py);
}
void CThumbGump::HandleMouseMove(int, int) {
  ResetCursor(0);
  hovered = 1;
}

void CThumbGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  const ScreenRect r = ScreenRectOf();
  if (!RectsOverlap(r, dirty)) return;
  gumpsvc::Get().drawGump(SpanCopyTransparent, ShownArt(), dirty, r.left, r.top, CGumpManager::CurrentTarget());
}

// One art at the thumb's place (a drag moves the place), never the children.
bool CThumbGump::AddDrawStamp(DrawStamp& stamp) {
  if (!IsExactly<CThumbGump>(*this)) return false;  // a derived class draws its own way
  // The art belongs in the stamp because hovering can change the picture while the place stays the
  // same.
  if (AddPlaceDrawStamp(stamp)) stamp.Add(static_cast<uint32_t>(ShownArt()));
  return true;
}

// ---- CToggleControlGump

CToggleControlGump::CToggleControlGump(int x_, int y_, CGump*, int offArt, int onArt_, int font, int hue,
                                       const char* label, int initialState, int disabledOff, int disabledOn)
    : CGump(x_, y_, nullptr, nullptr, 1, 0, 0) {
  debugName = "ToggleControl gump";
  artId = offArt;
  onArt = onArt_;
  disabledOffArt = disabledOff;
  disabledOnArt = disabledOn;
  state = static_cast<uint8_t>(initialState ? 1 : 0);
  int32_t aw = 0, ah = 0;
  gumpsvc::Get().gumpSize(offArt, aw, ah);
  int32_t lw = 0, lh = 0, base = 0;
  gumpsvc::Get().calcInfo(font, label ? label : "", &lw, &lh, &base);
  // Rounded up to an even width: art 20, label 31 and the gap of 4 make 55, stored as 56.
  width = (aw + lw + 4 + 1) & ~1;
  height = std::max<int32_t>(ah, 1);
  stride = width;
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  const ScreenRect clip{0, 0, width, height};
  // The label is painted once, here; Redraw preserves it by clearing just the art's area. The
  // bitmap is as high as the art, so a taller label is cut.
  gumpsvc::Get().drawString(aw + 4, (ah - lh) / 2 + base + 2, font, hue, label ? label : "", FrameBitmapTarget(b),
                            clip);
  Redraw();
}

void CToggleControlGump::Redraw() {
  FrameBitmap* b = CurrentBitmap();
  if (!b) return;
  int32_t aw = 0, ah = 0;
  gumpsvc::Get().gumpSize(artId, aw, ah);
  // Measured from artId whichever art is drawn next, so pixels that another state's art puts
  // outside this area are not erased. The rounding reaches at most one pixel into the 4-pixel gap
  // before the label.
  const int areaW = std::min<int>((aw + 1) & ~1, b->width), areaH = std::min<int>(ah, b->height);
  for (int row = 0; row < areaH; ++row)
    std::fill_n(b->pixels + static_cast<std::size_t>(row) * b->width, areaW, uint16_t{0});
  int art;
  // Hover art wins over the disabled art. The test looks at hoverArt alone, so whoever sets it has
  // to set hoverOnArt as well for the checked state.
  if (hoverArt && hovered) {
    art = state ? hoverOnArt : hoverArt;
  } else if (disabled) {
    art = state ? disabledOnArt : disabledOffArt;
  } else {
    art = state ? onArt : artId;
  }
  gumpsvc::Get().drawGump(SpanCopyTransparent, art, {0, 0, b->width, b->height}, 0, 0,
                          FrameBitmapTarget(b));
}

void CToggleControlGump::Draw(const ScreenRect& dirty) { DrawControlBitmap(this, dirty); }
int CToggleControlGump::HitTest(int px, int py) { return HitTestBitmapRect(this, px, py); }

void CToggleControlGump::HandleLButtonDown(int px, int py) {
  if (parent) parent->BringToFront(false);
  pressed = 1;
  pressX = px;
  pressY = py;
}

void CToggleControlGump::HandleLButtonUp(int, int) {
  pressed = 0;
  MouseManager::SetCapture(nullptr);
  // A disabled control still gives up the capture, but keeps its state and notifies nobody.
  if (disabled) return;
  state = static_cast<uint8_t>(state ? 0 : 1);
  Redraw();
  // Comes last so that the parent finds the new state and picture in place.
  if (parent) parent->HandleChildNotify(this);
}

void CToggleControlGump::HandleRButtonUp(int px, int py) {
  if (parent) parent->HandleRButtonUp(px, py);
}

void CToggleControlGump::HandleMouseMove(int, int) {
  if (!hovered) {
    hovered = 1;
    if (hoverArt) Redraw();
  }
  if (!disabled) ResetCursor(0);
}

void CToggleControlGump::HandleMouseMoveAway() {
  hovered = 0;
  if (hoverArt) Redraw();
}

// ---- CSliderGump and its knob

CSliderThumbGump::CSliderThumbGump(CSliderGump* s, int art) : CGump(0, 0, nullptr, nullptr, 1, 0, 0), slider(s) {
  debugName = "slider thumb";
  artId = art;
  gumpsvc::Get().gumpSize(art, width, height);
}

void CSliderThumbGump::HandleLButtonDown(int px, int) {
  dragging = 1;
  pressX = px;
  MouseManager::SetCapture(this);
}

void CSliderThumbGump::HandleMouseDrag(int px, int) {
  if (!dragging || !slider) return;
  const int nx = std::clamp(x + (px - pressX), 0, std::max(0, slider->width - 5));
  y = std::clamp(y, 0, std::max(0, slider->height - height));
  // Unlike the scroll thumb, the knob reports only a changed x, so it needs no final report on
  // release.
  if (nx != x) {
    x = nx;
    // SliderListener is a private base of the slider; KnobListener hands it out, and its OnChange
    // leads to OnThumbMoved.
    slider->KnobListener()->OnChange(nx);
  }
}

void CSliderThumbGump::HandleLButtonUp(int, int) {
  dragging = 0;
  MouseManager::SetCapture(nullptr);
}

CSliderGump::CSliderGump() : CGump(0, 0, nullptr, nullptr, 1, 0, 0) {
  debugName = "slidergump";
  int32_t w213 = 0, h213 = 0, w214 = 0, h214 = 0, w215 = 0, h215 = 0;
  gumpsvc::Get().gumpSize(213, w213, h213);
  gumpsvc::Get().gumpSize(214, w214, h214);
  gumpsvc::Get().gumpSize(215, w215, h215);
  // One left end, three middle pieces and one right end, the same layout that RedrawTrack paints;
  // the two have to change together.
  width = w213 + 3 * w214 + w215;
  height = h214;
  stride = width;
  SetFrameBitmap(0, std::max(width, 1), std::max(height, 1));
  knob = new CSliderThumbGump(this, 216);
  knob->AddGump(this);
  RedrawTrack();
}

void CSliderGump::RedrawTrack() {
  FrameBitmap* b = CurrentBitmap();
  if (!b) return;
  int32_t w213 = 0, h = 0, w214 = 0;
  gumpsvc::Get().gumpSize(213, w213, h);
  gumpsvc::Get().gumpSize(214, w214, h);
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, b->width, b->height};
  gumpsvc::Get().drawGump(SpanCopy, 213, all, 0, 0, t);
  for (int i = 0; i < 3; ++i) gumpsvc::Get().drawGump(SpanCopy, 214, all, w213 + i * w214, 0, t);
  gumpsvc::Get().drawGump(SpanCopy, 215, all, w213 + 3 * w214, 0, t);
}

void CSliderGump::OnThumbMoved(int px) {
  // In 64 bits: a wide range times the knob's x passes 32 bits.
  const int64_t v = minimum + static_cast<int64_t>(px) * (static_cast<int64_t>(maximum) - minimum) / 96;
  // The bounds are sorted because minimum may be the larger one: from 100 to 0, x 24 gives 100 -
  // 24 * 100 / 96 = 75. From 0 to 100, x 48 gives 50 and an x above 96 stays at 100.
  value = static_cast<int32_t>(std::clamp<int64_t>(v, std::min(minimum, maximum), std::max(minimum, maximum)));
  // The listener receives its own argument, not the value, so the value has to be stored before
  // this call.
  if (listener) listener->OnChange(listenerArgument);
}

// ---- OptScrollBar

OptScrollBar::OptScrollBar(CGump* owner, OptScrollOwner* l) : CGump(0, 0, nullptr, nullptr, 1, 0, 0), listener(l) {
  debugName = "opt scroll bar";
  up = new CButtonGump(0, 0, this, CButtonGump::kAutoRepeat, 0, CallHandleButtonPress, 250, 251);
  // The button ids double as the direction given to OnScrollStep.
  up->buttonId = 0;
  up->reportFlag = 1;
  up->AddGump(this);
  down = new CButtonGump(0, 0, this, CButtonGump::kAutoRepeat, 0, CallHandleButtonPress, 252, 253);
  down->buttonId = 1;
  down->reportFlag = 1;
  down->AddGump(this);
  // A placeholder: this track ends one pixel below its start, so a thumb of at least one pixel
  // cannot move until SetRect builds the real one.
  thumb = new CThumbGump(0, up->height, true, up->height + 1, this, 254);
  thumb->AddGump(this);
  AddGump(owner);
}

void OptScrollBar::SetRect(int nx, int ny, int h) {
  x = nx;
  y = ny;
  int32_t w257 = 0, h257 = 0, w256 = 0, h256 = 0, w255 = 0, h255 = 0;
  gumpsvc::Get().gumpSize(257, w257, h257);
  gumpsvc::Get().gumpSize(256, w256, h256);
  gumpsvc::Get().gumpSize(255, w255, h255);
  width = std::max(w257, 1);
  height = std::max(h, 1);
  stride = width;
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  const DrawTarget t = FrameBitmapTarget(b);
  gumpsvc::Get().drawGump(SpanCopy, 257, {0, 0, width, height}, 0, 0, t);
  const ScreenRect middle{0, 0, width, height - h255};
  // The tiles are clipped above the bottom piece. An h256 of 0 has to skip the loop, since yy
  // would not advance.
  for (int yy = h257; h256 > 0 && yy < height - h255; yy += h256)
    gumpsvc::Get().drawGump(SpanCopy, 256, middle, 0, yy, t);
  gumpsvc::Get().drawGump(SpanCopy, 255, {0, 0, width, height}, 0, height - h255, t);
  down->y = height - down->height;
  // A thumb's track is fixed when it is built, so a new height needs a new thumb, and pointers to
  // the old one become invalid. It starts at the top, so the caller sets the place again. With a
  // bar of 200 and buttons and thumb of 20 each, y runs from 20 to 160.
  delete thumb;
  thumb = new CThumbGump(0, up->height, true, height - down->height, this, 254);
  thumb->AddGump(this);
}

void OptScrollBar::SetThumbPos(int value, int range) { thumb->SetPosition(value, range < 1 ? 1 : range); }

void OptScrollBar::HandleButtonPress(int buttonId) {
  if (listener) listener->OnScrollStep(buttonId, this);
}

void OptScrollBar::HandleScroll(int position, int range, CGump*) {
  // The bar passes itself instead of the thumb, so a listener with several bars can tell them
  // apart.
  if (listener) listener->OnScrollPos(position, range, this);
}

void OptScrollBar::HandleLButtonDown(int px, int py) {
  // A press on the bar itself acts as the button on that side of the thumb. The choice holds until
  // release, even if the thumb passes the mouse meanwhile, and HandleMouseTick feeds the same
  // button so that it can repeat.
  pressTarget = py < thumb->y ? up : down;
  pressed = 1;
  pressTarget->HandleLButtonDown(px, py);
}

void OptScrollBar::HandleMouseTick() {
  if (pressed && pressTarget) pressTarget->HandleMouseTick();
}

void OptScrollBar::HandleLButtonUp(int px, int py) {
  if (pressed && pressTarget) pressTarget->HandleLButtonUp(px, py);
  pressed = 0;
  pressTarget = nullptr;
  MouseManager::SetCapture(nullptr);
}
