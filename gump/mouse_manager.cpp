#include "gump/mouse_manager.h"

#include "core/ks_report.h"
#include "core/memory_manager.h"
#include "gump/gump.h"

namespace {
CGump* g_capture = nullptr;
}

void MouseManager::startup() { KSReport::trace("MouseManager::startup: begin.\n"); }
void MouseManager::shutdown() { KSReport::trace("MouseManager::shutdown: begin.\n"); }
void MouseManager::Update() {}
void MouseManager::LoadCursors() { KSReport::trace("MouseManager::LoadCursors: begin.\n"); }
void MouseManager::EnableSoftwareCursor(bool) {}
void MouseManager::TimerRedraw() {}
void MouseManager::SetCapture(CGump* gump) {
  g_capture = gump && VALIDATE_PTR(gump) ? gump : nullptr;
}
CGump* MouseManager::Capture() { return g_capture; }
void MouseManager::ReleaseCaptureOf(CGump* gump) {
  if (g_capture == gump) g_capture = nullptr;
}
namespace {
int g_cursorKind = 17;
}
void MouseManager::OnLButtonDown(int, int) {}
void MouseManager::OnLButtonUp(int, int) {}
void MouseManager::OnRButtonDown(int, int) {}
void MouseManager::OnRButtonUp(int, int) {}
void MouseManager::SetCursor(int kind) { g_cursorKind = kind; }
int MouseManager::CursorKind() { return g_cursorKind; }
void MouseManager::ResetForTests() {
  g_capture = nullptr;
  g_cursorKind = 17;
}
