#include "core/file_manager.h"

#include "core/ks_report.h"

void FileManager::startup() { KSReport::trace("FileManager::startup: begin.\n"); }
void FileManager::shutdown() { KSReport::trace("FileManager::shutdown: begin.\n"); }
void FileManager::ResetForTests() {}
