/*
 * Two function-local statics hold the targeting request and the last target, and these functions
 * raise, cancel and answer the cursor. Either PickTarget uses up the stored callback or
 * HideTargetCursor drops it, so one request runs at most one pick.
 */
#include "windows/targeting_state.h"

#include <utility>

#include "core/app.h"
#include "core/ks_report.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "net/network.h"
#include "net/window_packets.h"
#include "world/placement_preview.h"

TargetingState& Targeting() {
  static TargetingState t;
  return t;
}


LastTargetMemory& LastTarget() {
  static LastTargetMemory m;
  return m;
}

void ShowTargetCursor() {
  CApp::Instance().targeting = true;
  MouseManager::SetCursor(19);
}

void HideTargetCursor() {
  CApp::Instance().targeting = false;
  Targeting().callback = nullptr;
  MouseManager::SetCursor(17);
  if (g_PlacementPreview && !g_PlacementPreview->End()) g_PlacementPreview->RemoveGhosts();
}

void SendTargetCancel() {
  KSReport::trace("SendTargetCancel: begin.\n");
  TargetingState& t = Targeting();
  PacketBuffer p;
  // The id and flags must be read before line-by-line cleanup: the flags are zeroed below, once
  // the answer has been sent.
  BuildTargetResponse(p, 0, t.cursorId, t.cursorFlags, 0, 0xFFFF, 0xFFFF, 0, 0);
  SendPacket(p);
  HideTargetCursor();
  t.cursorFlags = 0;
  NameWaitingControl() = nullptr;
}

void PickTarget(CDrawItem* picked) {
  TargetingState& t = Targeting();
  if (!CApp::Instance().targeting || !t.callback) return;
  // The callback may start another targeting: it is taken out before it runs.
  std::function<void(CDrawItem*)> callback = std::move(t.callback);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
  // pick then returns early.
  t.callback = nullptr;
  callback(picked);
}

void targeting_state::ResetForTests() {
  Targeting() = TargetingState{};
  LastTarget() = LastTargetMemory{};
}
