/*
 * Switches targeting on and off, changing the flag in CApp and the cursor kind together so that
 * the two agree. Text commands are traced and passed to an observer if one is set.
 */
#include "core/targeting.h"

#include "core/app.h"
#include "core/ks_report.h"
#include "gump/mouse_manager.h"

namespace {
void (*g_textObserver)(uint8_t, const std::string&) = nullptr;
}

void ShowTargetCursor() {
  CApp::Instance().targeting = true;
  MouseManager::SetCursor(19);
}

void HideTargetCursor() {
  CApp::Instance().targeting = false;
  MouseManager::SetCursor(17);
}

void SendTargetCancel() {
  KSReport::trace("SendTargetCancel: begin.\n");
  HideTargetCursor();
}

void SendTextCommand(uint8_t type, const std::string& text) {
  KSReport::trace("SendTextCommand: type 0x%02X, %zu characters.\n", type, text.size());
  if (g_textObserver) g_textObserver(type, text);
}

// A new observer replaces the last one, and null turns observing off.
void SetTextCommandObserverForTests(void (*observer)(uint8_t, const std::string&)) { g_textObserver = observer; }
