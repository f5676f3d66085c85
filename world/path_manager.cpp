#include "world/path_manager.h"

#include "core/ks_report.h"

void PathManager::startup() { KSReport::trace("PathManager::startup: begin.\n"); }
void PathManager::shutdown() { KSReport::trace("PathManager::shutdown: begin.\n"); }
void PathManager::ResetForTests() {}
