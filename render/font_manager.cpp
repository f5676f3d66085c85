#include "render/font_manager.h"

#include "core/ks_report.h"

void FontManager::startup() { KSReport::trace("FontManager::startup: begin.\n"); }
void FontManager::shutdown() { KSReport::trace("FontManager::shutdown: begin.\n"); }
void FontManager::ResetForTests() {}
