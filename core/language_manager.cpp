#include "core/language_manager.h"

#include "core/ks_report.h"

void LanguageManager::startup() { KSReport::trace("LanguageManager::startup: begin.\n"); }
void LanguageManager::shutdown() { KSReport::trace("LanguageManager::shutdown: begin.\n"); }
void LanguageManager::ResetForTests() {}
