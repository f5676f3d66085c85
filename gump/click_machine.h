#pragma once
// The click machine every control and window uses to tell single clicks, double clicks, holds and
// drags apart. A press starts state 1 with the press time; a second press before the double-click
// time has run out makes state 2, and the release then delivers the double click. When the time
// runs out in state 1 the per-tick call delivers the single click, or a hold while the button is
// still down. A time has run out when now - start, taken unsigned, is strictly greater than the
// double-click time. A drag starts on a move of 5 pixels or more on either axis while pressed.
// The clock and the double-click time come from the gump services, so tests inject both.
#include <cstdint>

class CGump;

class ClickMachine {
 public:
  enum class Event { None, SingleClick, DoubleClick, Held, HeldRelease, DragStart };
  static constexpr int kDragThreshold = 5;

  void Press(int x, int y);
  Event Release();
  Event Tick();
  Event Move(int x, int y);
  void Reset() { *this = ClickMachine{}; }

  // The click timing of the windows that keep only a click state and a held and a dragging flag
  // (the pickers, the fighting-style window, the radar, the input controls): a press brings the
  // gump to the front and keeps the press point (also in the gump's press point); a first press
  // starts state 1 with the press time, a press in state 1 makes state 2 and does nothing else.
  void ClickTimerPress(CGump& gump, int x, int y);
  // Per tick: when the time of a state-1 press has run out the state falls back to 0, and a button
  // still held turns into a drag.
  void ClickTimerTick();
  // The release of those windows: the button is no longer held; a drag ends (state 0, None);
  // otherwise a release in state 2 is the double click (state 0).
  Event ClickTimerRelease();
  bool Dragging() const { return dragging_; }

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
