#include "world/region_manager.h"

#include "core/ks_report.h"

void RegionManager::startup() { KSReport::trace("RegionManager::startup: begin.\n"); }
void RegionManager::shutdown() { KSReport::trace("RegionManager::shutdown: begin.\n"); }
void RegionManager::ResetForTests() {}
