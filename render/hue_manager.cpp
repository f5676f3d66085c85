#include "render/hue_manager.h"

#include "core/ks_report.h"

void HueManager::startup() { KSReport::trace("HueManager::startup: begin.\n"); }
void HueManager::ResetForTests() {}
