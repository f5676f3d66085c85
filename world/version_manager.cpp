#include "world/version_manager.h"

#include "core/ks_report.h"

void CVersionManager::startup() { KSReport::trace("CVersionManager::startup: begin.\n"); }
void CVersionManager::shutdown() { KSReport::trace("CVersionManager::shutdown: begin.\n"); }
void CVersionManager::ResetForTests() {}
