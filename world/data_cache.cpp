#include "world/data_cache.h"

#include "core/ks_report.h"

void CDHDCache::startup() { KSReport::trace("CDHDCache::startup: begin.\n"); }
void CDHDCache::shutdown() { KSReport::trace("CDHDCache::shutdown: begin.\n"); }
void CDHDCache::Init() { KSReport::trace("CDHDCache::Init: begin.\n"); }
void CDHDCache::ResetForTests() {}
