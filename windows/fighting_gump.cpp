/*
 * Builds and runs the window in which the player picks one of two fighting modes and sets two
 * slider values. The constructor fills the controls from the three style bytes kept in CApp; after
 * that, toggles and sliders change only the window until Apply copies them back to those bytes and
 * sends them. The mode toggles report through HandleChildNotify, which keeps one of them on and
 * shows the sliders only for the first mode. Free callback functions tie the buttons to the
 * window's methods through the owner pointer.
 */
#include "windows/fighting_gump.h"

#include <algorithm>

#include "core/app.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "net/action_packets.h"
#include "windows/item_actions.h"
#include "windows/window_frames.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace {

constexpr int kFrameArt = 2110, kMinimisedArt = 2131;
constexpr int kThumbArt = 2117, kThumbHoverArt = 2118;
constexpr int kTrackEnd = 197;
constexpr int kMaxValue = 100;

// Answers null when the owner is of another type, so each callback tests the result before using
// it.
CFightingGump* Window(CGump* owner) { return dynamic_cast<CFightingGump*>(owner); }

void OnFightingStepUpperLeft(CGump* o) {
  if (CFightingGump* w = Window(o)) w->StepThumb(true, -1);
}
void OnFightingStepUpperRight(CGump* o) {
  if (CFightingGump* w = Window(o)) w->StepThumb(true, 1);
}
void OnFightingStepLowerLeft(CGump* o) {
  if (CFightingGump* w = Window(o)) w->StepThumb(false, -1);
}
void OnFightingStepLowerRight(CGump* o) {
  if (CFightingGump* w = Window(o)) w->StepThumb(false, 1);
}
void OnFightingApply(CGump* o) {
  if (CFightingGump* w = Window(o)) w->Apply();
}
void OnFightingOk(CGump* o) {
  // Apply has to come first because it reads the toggle and thumbs of the window. Once this
  // returns, o points to a deleted window.
  if (CFightingGump* w = Window(o)) {
    w->Apply();
    delete w;
  }
}
void OnFightingReset(CGump* o) {
  if (CFightingGump* w = Window(o)) w->Reset();
}

CButtonGump* ArtButton(CGump* owner, int x, int y, int mode, int frame, ButtonCallback cb, int up, int down, int hover) {
  auto* b = new CButtonGump(x, y, owner, mode, frame, cb, up, down);
  b->hoverArt = hover;
  b->AddGump(owner);
  return b;
}

void RectButton(CGump* owner, CButtonGump::Rect r, int mode, ButtonCallback cb) {
  auto* b = new CButtonGump(r, owner, mode, 0, cb);
  b->AddGump(owner);
}

CThumbGump* Slider(CGump* owner, int y, int value) {
  auto* t = new CThumbGump(92, y, false, kTrackEnd, owner, kThumbArt);
  t->hoverArt = kThumbHoverArt;
  // A stored byte can be as high as 255, so it is cut to the slider's range first: 180 puts the
  // thumb where 100 does.
  t->SetPosition(std::clamp(value, 0, kMaxValue), kMaxValue);
  t->AddGump(owner);
  return t;
}

}  // namespace

CFightingGump*& TheFightingGump() {
  static CFightingGump* window = nullptr;
  return window;
}

// The war flag goes out as 0 while there is no player. The casts keep only the low byte, so
// callers must pass values from 0 to 255.
void SendFightingStyle(int mode, int upper, int lower) {
  const uint8_t style[3] = {static_cast<uint8_t>(mode), static_cast<uint8_t>(upper), static_cast<uint8_t>(lower)};
  const CPlayerMobile* player = ThePlayer();
  PacketBuffer p;
  BuildWarMode(p, player && player->warMode ? 1 : 0, style);
  SendWindowPacket(p);
}

CFightingGump::CFightingGump(int x_, int y_) : CGump(x_, y_, nullptr, nullptr, 2, 1, 1) {
  debugName = "fightingstyle gump";
  TheFightingGump() = this;
  const FrameBitmap* normal = FrameFromArt(this, 0, kFrameArt);
  const FrameBitmap* small = FrameFromArt(this, 1, kMinimisedArt);
  width = stride = normal->width;
  height = normal->height;
  minimisedWidth = small->width;
  minimisedHeight = small->height;

  const uint8_t* style = CApp::Instance().fightingStyle;
  const int mode = style[0];
  upperThumb = Slider(this, 107, style[1]);
  lowerThumb = Slider(this, 150, style[2]);
  RectButton(this, {81, 108, 91, 121}, CButtonGump::kAutoRepeat, &OnFightingStepUpperLeft);
  RectButton(this, {198, 108, 206, 121}, CButtonGump::kAutoRepeat, &OnFightingStepUpperRight);
  RectButton(this, {81, 150, 91, 164}, CButtonGump::kAutoRepeat, &OnFightingStepLowerLeft);
  RectButton(this, {198, 150, 206, 164}, CButtonGump::kAutoRepeat, &OnFightingStepLowerRight);
  // Only a stored mode of 1 turns the first toggle on. Any other byte selects the second, so the
  // pair starts with one chosen even if the stored value is out of range.
  firstMode = ArtButton(this, 151, 64, CButtonGump::kToggle, mode == 1 ? 1 : 0, nullptr, 2111, 2112, 2113);
  secondMode = ArtButton(this, 85, 64, CButtonGump::kToggle, mode == 1 ? 0 : 1, nullptr, 2114, 2115, 2116);
  RectButton(this, {254, 20, 277, 44}, CButtonGump::kPush, &MinimizeOwnerCallback);
  ArtButton(this, 25, 177, CButtonGump::kPush, 0, &CloseOwnerCallback, 2119, 2120, 2121);
  ArtButton(this, 88, 178, CButtonGump::kPush, 0, &OnFightingApply, 2122, 2123, 2124);
  ArtButton(this, 151, 177, CButtonGump::kPush, 0, &OnFightingReset, 2125, 2126, 2127);
  ArtButton(this, 213, 177, CButtonGump::kPush, 0, &OnFightingOk, 2128, 2129, 2130);
  // Reads firstMode and both thumbs, so it must follow their creation.
  ShowThumbs();
}

CFightingGump::~CFightingGump() {
  if (TheFightingGump() == this) TheFightingGump() = nullptr;
}

int CFightingGump::ThumbValue(const CThumbGump* t) {
  // A track without length would divide by zero and counts as 0. The division rounds down: 45
  // pixels along a 90-pixel track give 50, and 1 pixel gives 1.
  if (!t || t->maxX <= t->minX) return 0;
  return (t->x - t->minX) * kMaxValue / (t->maxX - t->minX);
}

void CFightingGump::ShowThumbs() {
  const int shown = firstMode && firstMode->currentFrame == 1 ? 1 : 0;
  if (upperThumb) upperThumb->visible = shown;
  if (lowerThumb) lowerThumb->visible = shown;
}

void CFightingGump::Apply() {
  const int mode = firstMode && firstMode->currentFrame == 1 ? 1 : 0;
  const int upper = ThumbValue(upperThumb), lower = ThumbValue(lowerThumb);
  uint8_t* style = CApp::Instance().fightingStyle;
  style[0] = static_cast<uint8_t>(mode);
  style[1] = static_cast<uint8_t>(upper);
  style[2] = static_cast<uint8_t>(lower);
  SendFightingStyle(mode, upper, lower);
}

void CFightingGump::Reset() {
  if (!secondMode) return;
  // The frame must be 1 before the call. HandleChildNotify takes a 0 for a toggle just switched
  // off and would return without clearing the first mode. Nothing is stored or sent until Apply.
  secondMode->currentFrame = 1;
  HandleChildNotify(secondMode);
}

void CFightingGump::StepThumb(bool upper, int direction) {
  CThumbGump* t = upper ? upperThumb : lowerThumb;
  // The step buttons stay in place while the sliders are hidden, so a press in the second mode has
  // to be ignored here.
  if (!t || !t->visible) return;
  if (direction < 0 && t->x > t->minX) --t->x;
  if (direction > 0 && t->x < t->maxX) ++t->x;
}

void CFightingGump::HandleChildNotify(CGump* child) {
  auto* button = dynamic_cast<CButtonGump*>(child);
  if (!button) return;
  // A toggle that was just switched off stays on: one of the two is always chosen.
  if (button->currentFrame == 0) {
    button->currentFrame = 1;
    return;
  }
  // This also reaches the push and rectangle buttons, for which 0 is the frame they were created
  // with.
  for (CGump* c = firstChild; c; c = c->next)
    if (c != button && c->IsButtonGump()) c->currentFrame = 0;
  ShowThumbs();
}

int CFightingGump::HitTest(int px, int py) { return FramePixelHit(this, px, py); }

void CFightingGump::Draw(const ScreenRect& dirty) { DrawFrameAndChildren(this, dirty); }

void CFightingGump::HandleLButtonDown(int px, int py) {
  BringToFront(false);
  pressX = px;
  pressY = py;
  clicks_.Press(px, py);
}

void CFightingGump::HandleMouseTick() { clicks_.Tick(); }

void CFightingGump::HandleMouseDrag(int px, int py) {
  ResetCursor(0);
  if (!clicks_.Pressed()) return;
  clicks_.Move(px, py);
  MoveGump(px - pressX, py - pressY);
}

void CFightingGump::HandleLButtonUp(int, int) {
  // Release is called before minimised is tested, so the click machine learns of every release,
  // not just those on the minimised window.
  if (clicks_.Release() == ClickMachine::Event::DoubleClick && minimised) Restore();
  MouseManager::ReleaseCaptureOf(this);
}

void CFightingGump::HandleRButtonUp(int, int) { ReleaseAndClose(this); }
