/*
 * Builds the state on first use and resets it in place, so references already handed out stay
 * valid.
 */
#include "core/view_state.h"

ViewState& ViewState::Instance() {
  static ViewState state;
  return state;
}

void ViewState::ResetForTests() { Instance() = ViewState{}; }
