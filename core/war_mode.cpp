/*
 * Keeps the player's applied war flag apart from the mode asked for. A request only records a
 * pending mode in CApp and tells the observer; the flag itself changes when ApplyWarMode runs. A
 * pending value of -1 means nothing is waiting.
 */
#include "core/war_mode.h"

#include "core/app.h"
#include "core/ks_report.h"

namespace {
void (*g_observer)(int) = nullptr;
int g_playerWar = 0;
}  // namespace

int PlayerWarMode() { return g_playerWar; }

int WantedWarMode() {
  int pending = CApp::Instance().pendingWarMode;
  return pending >= 0 ? pending : PlayerWarMode();
}

void RequestWarMode(int mode) {
  // A negative mode toggles the applied flag, not the pending one: with the flag at 0 and 1
  // pending, it asks for 1 again.
  if (mode < 0) mode = PlayerWarMode() ? 0 : 1;
  mode = mode ? 1 : 0;
  CApp::Instance().pendingWarMode = mode;
  KSReport::trace("RequestWarMode: asking for %s.\n", mode ? "war" : "peace");
  if (g_observer) g_observer(mode);
}

void ApplyWarMode(int mode) {
  CApp& app = CApp::Instance();
  if (mode == app.pendingWarMode) app.pendingWarMode = -1;
  g_playerWar = mode ? 1 : 0;
}

void SetWarModeRequestObserverForTests(void (*observer)(int)) {
  g_observer = observer;
  g_playerWar = 0;
}
