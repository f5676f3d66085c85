#include "world/multi_manager.h"

#include "core/ks_report.h"

void MultiManager::startup() { KSReport::trace("MultiManager::startup: begin.\n"); }
void MultiManager::ResetForTests() {}
