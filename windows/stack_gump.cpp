/*
 * Lets the player choose how much of a stacked item to lift. Typing and the slider share one
 * amount: a key moves the thumb through SetPosition, and a thumb move reaches HandleScroll, which
 * rewrites the text. Enter and the OK button both end in Accept, which closes the window before it
 * asks for the chosen number. The item and the window point at each other, so StackItem checks the
 * item again when the window closes or accepts.
 */
#include "windows/stack_gump.h"

#include <algorithm>

#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "world/dynamic_obj.h"
#include "world/object_manager.h"

namespace {

constexpr int kStackArt = 2140;
constexpr int kTextFont = 1;
constexpr int kTextHue = 902;
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;

CDynamicObj* StackItem(CObj* o) {
  return o && IsLiveObject(o) && o->IsDynamic() ? static_cast<CDynamicObj*>(o) : nullptr;
}

}  // namespace

CStackGump::CStackGump(int x_, int y_, CObj* item) : CGump(x_, y_, nullptr, item, 1, 1, 1) {
  debugName = "stack gump";
  artId = kStackArt;
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(kStackArt, w, h);
  // Rounds the width up to a multiple of 8: 131 becomes 136.
  width = stride = std::max((w + 7) & ~7, 8);
  height = std::max(h, 1);
  CDynamicObj* d = StackItem(item);
  if (d) {
    d->stackGump = this;
    amount = fullAmount = d->amount;
  }
  text = std::to_string(amount);
  CGumpManager::SetFocus(this);
  slider = new CThumbGump(28, 16, false, 28 + 136, this, 2117);
  slider->hoverArt = 2118;
  slider->AddGump(this);
  slider->SetPosition(static_cast<int>(amount), static_cast<int>(std::max<uint32_t>(fullAmount, 1)));
  auto* ok = new CButtonGump(102, 37, this, CButtonGump::kPush, 0, &OnStackAmountOk, 2141, 2142);
  ok->AddGump(this);
  pressed = 1;
  RedrawAmount();
}

CStackGump::~CStackGump() {
  // The link is cleared only if it still names this window, so a later window of the same item
  // keeps its own.
  if (CDynamicObj* d = StackItem(object); d && d->stackGump == this) d->stackGump = nullptr;
}

void CStackGump::RedrawAmount() {
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  if (!b) return;
  const DrawTarget target = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, width, height};
  gumpsvc::Services& s = gumpsvc::Get();
  s.drawGump(&SpanCopyTransparent, kStackArt, all, 0, 0, target);
  int32_t tw = 0, th = 0, baseline = 0;
  s.calcInfo(kTextFont, "Aq", &tw, &th, &baseline);
  // The amount's line starts at row 42.
  const int y = 42 + baseline;
  std::string shown = text;
  if (CGumpManager::Focus() == this) shown += '_';
  s.drawString(29, y, kTextFont, kTextHue, shown.c_str(), target, all);
}

void CStackGump::Accept() {
  // The item and amount are copied first because the members are gone after the delete. An amount
  // of 0 just closes the window.
  CObj* item = object;
  const uint32_t chosen = amount;
  delete this;
  if (CDynamicObj* d = StackItem(item); d && chosen > 0) CObjectManager::GetObject(d, chosen);
}

void OnStackAmountOk(CGump* owner) {
  if (owner && owner->IsStackGump()) static_cast<CStackGump*>(owner)->Accept();
}

void CStackGump::HandleLButtonDown(int px, int py) {
  BringToFront(true);
  CGumpManager::SetFocus(this);
  pressed = 1;
  pressX = px;
  pressY = py;
  RedrawAmount();
}

void CStackGump::HandleLButtonUp(int, int) {
  pressed = 0;
  MouseManager::ReleaseCaptureOf(this);
}

void CStackGump::HandleRButtonUp(int, int) { delete this; }

void CStackGump::HandleMouseDrag(int px, int py) {
  if (pressed) MoveGump(px - pressX, py - pressY, true, nullptr, true);
}

void CStackGump::HandleScroll(int position, int range, CGump*) {
  if (range <= 0) return;
  // Scales in 64 bits so the product cannot overflow: position 3 of 10 with 25 items gives 75 / 10
  // = 7.
  amount = static_cast<uint32_t>(static_cast<uint64_t>(std::max(position, 0)) * fullAmount / static_cast<uint32_t>(range));
  amount = std::min(amount, fullAmount);
  text = std::to_string(amount);
  RedrawAmount();
}

void CStackGump::HandleKey(int key) {
  if (key == kKeyEnter) {
    Accept();
    return;
  }
  if (key != kKeyBackspace && (key < '0' || key > '9')) return;
  // The first key replaces the offered amount, so a first backspace empties it whole.
  if (!typed) {
    typed = 1;
    text.clear();
  }
  if (key == kKeyBackspace) {
    if (!text.empty()) text.pop_back();
  } else if (!(key == '0' && text.empty())) {
    text.push_back(static_cast<char>(key));
    // With 60 items, 6 then 5 makes 65, and the 5 is dropped. The length test comes first, so
    // stoull sees at most ten digits.
    if (text.size() > 10 || std::stoull(text) > fullAmount) text.pop_back();
  }
  amount = text.empty() ? 0 : static_cast<uint32_t>(std::stoul(text));
  slider->SetPosition(static_cast<int>(amount), static_cast<int>(std::max<uint32_t>(fullAmount, 1)));
  RedrawAmount();
}
