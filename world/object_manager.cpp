#include "world/object_manager.h"

#include "core/ks_report.h"

void CObjectManager::startup() { KSReport::trace("CObjectManager::startup: begin.\n"); }
void CObjectManager::shutdown() { KSReport::trace("CObjectManager::shutdown: begin.\n"); }
void CObjectManager::AgeSavedBarks() {}
void CObjectManager::UpdateMovement() {}
void CObjectManager::ResetForTests() {}
