/*
 * Turns presses, releases, moves and ticks into click events. Press, Release, Tick and Move report
 * holds and drags as events, while the ClickTimer calls share the same fields but show a drag only
 * as a flag. A single click comes from a later tick, never from the release, so it needs regular
 * ticks.
 */
#include "gump/click_machine.h"

#include "gump/gump.h"
#include "gump/gump_services.h"

namespace {
bool TimeRanOut(uint32_t start) {
  // The unsigned difference survives a wrap of the counter: start 0xFFFFFFF0 and now 0x10 give 32.
  const uint32_t now = gumpsvc::Get().tickCount();
  return now - start > gumpsvc::Get().doubleClickTime();
}
}  // namespace

void ClickMachine::Press(int x, int y) {
  pressed_ = true;
  dragging_ = false;
  if (state_ == 1) {
    state_ = 2;
  } else {
    state_ = 1;
    firstTick_ = gumpsvc::Get().tickCount();
  }
  pressX_ = x;
  pressY_ = y;
}

ClickMachine::Event ClickMachine::Release() {
  pressed_ = false;
  dragging_ = false;
  // Set by a hold or a drag, whose release must not count as a click.
  if (held_) {
    held_ = false;
    state_ = 0;
    return Event::HeldRelease;
  }
  if (state_ == 2) {
    state_ = 0;
    return Event::DoubleClick;
  }
  return Event::None;
}

ClickMachine::Event ClickMachine::Tick() {
  if (state_ != 1 || !TimeRanOut(firstTick_)) return Event::None;
  state_ = 0;
  if (pressed_) {
    held_ = true;
    return Event::Held;
  }
  return Event::SingleClick;
}

ClickMachine::Event ClickMachine::Move(int x, int y) {
  if (!pressed_ || dragging_) return Event::None;
  int dx = x - pressX_, dy = y - pressY_;
  if (dx >= kDragThreshold || dx <= -kDragThreshold || dy >= kDragThreshold || dy <= -kDragThreshold) {
    dragging_ = true;
    // Without this the next tick could still report a hold for the drag.
    state_ = 0;
    held_ = true;
    return Event::DragStart;
  }
  return Event::None;
}

void ClickMachine::ClickTimerPress(CGump& gump, int x, int y) {
  gump.BringToFront();
  gump.pressX = pressX_ = x;
  gump.pressY = pressY_ = y;
  pressed_ = true;
  if (state_ == 1) {
    state_ = 2;
    return;
  }
  state_ = 1;
  firstTick_ = gumpsvc::Get().tickCount();
}

void ClickMachine::ClickTimerTick() {
  if (state_ != 1 || !TimeRanOut(firstTick_)) return;
  state_ = 0;
  // The flag makes ClickTimerRelease swallow the coming release.
  if (pressed_) dragging_ = true;
}

ClickMachine::Event ClickMachine::ClickTimerRelease() {
  pressed_ = false;
  if (dragging_) {
    dragging_ = false;
    state_ = 0;
    return Event::None;
  }
  if (state_ == 2) {
    state_ = 0;
    return Event::DoubleClick;
  }
  return Event::None;
}
