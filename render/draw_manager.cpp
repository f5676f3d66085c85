/*
 * Startup writes one trace line; the test reset changes nothing.
 */
#include "render/draw_manager.h"

#include "core/ks_report.h"

void DrawManager::startup() { KSReport::trace("DrawManager::startup: begin.\n"); }
void DrawManager::ResetForTests() {}
