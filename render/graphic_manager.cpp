#include "render/graphic_manager.h"

#include "core/ks_report.h"

void GraphicManager::startup() { KSReport::trace("GraphicManager::startup: begin.\n"); }
void GraphicManager::shutdown() { KSReport::trace("GraphicManager::shutdown: begin.\n"); }
void GraphicManager::ResetForTests() {}
