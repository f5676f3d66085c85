#include "gump/gump_manager.h"

#include "core/ks_report.h"

void CGumpManager::startup() { KSReport::trace("CGumpManager::startup: begin.\n"); }
void CGumpManager::shutdown() { KSReport::trace("CGumpManager::shutdown: begin.\n"); }
void CGumpManager::Update() {}
void CGumpManager::ReopenNextContainer() {}
bool CGumpManager::IsReopenListActive() { return false; }
void CGumpManager::ResetForTests() {}
