#include "net/targeting_state.h"

#include <utility>

#include "core/app.h"

TargetingState& Targeting() {
  static TargetingState t;
  return t;
}

void PickTarget(CDrawItem* picked) {
  TargetingState& t = Targeting();
  if (!CApp::Instance().targeting || !t.callback) return;
  // The callback may start another targeting: it is taken out before it runs.
  std::function<void(CDrawItem*)> callback = std::move(t.callback);
  t.callback = nullptr;
  callback(picked);
}

void targeting_state::ResetForTests() { Targeting() = TargetingState{}; }
