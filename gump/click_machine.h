#pragma once
// The click machine every control and window uses to tell single clicks, double clicks, holds and
// drags apart. A press starts state 1 with the press time; a second press before the double-click
// time has run out makes state 2, and the release then delivers the double click. When the time
// runs out in state 1 the per-tick call delivers the single click, or a hold while the button is
// still down. A time has run out when now - start, taken unsigned, is strictly greater than the
// double-click time. A drag starts on a move of 5 pixels or more on either axis while pressed.
// The clock and the double-click time come from the gump services, so tests inject both.
#include <cstdint>

class ClickMachine {
 public:
  enum class Event { None, SingleClick, DoubleClick, Held, HeldRelease, DragStart };
  static constexpr int kDragThreshold = 5;

  void Press(int x, int y);
  Event Release();
  Event Tick();
  Event Move(int x, int y);
  void Reset() { *this = ClickMachine{}; }

  int State() const { return state_; }
  bool Pressed() const { return pressed_; }
  bool HeldDown() const { return held_; }
  int PressX() const { return pressX_; }
  int PressY() const { return pressY_; }

 private:
  int state_ = 0;  // 0 none, 1 one click seen, 2 second click seen
  bool pressed_ = false;
  bool held_ = false;
  bool dragging_ = false;
  uint32_t firstTick_ = 0;
  int pressX_ = 0, pressY_ = 0;
};
