/*
 * The start and stop calls write a trace line; the other two do nothing.
 */
#include "core/text_manager.h"

#include "core/ks_report.h"

void TextManager::startup() { KSReport::trace("TextManager::startup: begin.\n"); }
void TextManager::shutdown() { KSReport::trace("TextManager::shutdown: begin.\n"); }
void TextManager::CloseJournalFile() {}
void TextManager::ResetForTests() {}
