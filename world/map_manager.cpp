#include "world/map_manager.h"

#include "core/ks_report.h"

void MapManager::startup() { KSReport::trace("MapManager::startup: begin.\n"); }
void MapManager::ResetForTests() {}
