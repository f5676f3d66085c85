#include "gump/mouse_manager.h"

#include "core/ks_report.h"

void MouseManager::startup() { KSReport::trace("MouseManager::startup: begin.\n"); }
void MouseManager::shutdown() { KSReport::trace("MouseManager::shutdown: begin.\n"); }
void MouseManager::Update() {}
void MouseManager::LoadCursors() { KSReport::trace("MouseManager::LoadCursors: begin.\n"); }
void MouseManager::EnableSoftwareCursor(bool) {}
void MouseManager::TimerRedraw() {}
void MouseManager::ResetForTests() {}
