#include "render/light_manager.h"

#include "core/ks_report.h"

void thelightthingie::startup() { KSReport::trace("thelightthingie::startup: begin.\n"); }
void thelightthingie::shutdown() { KSReport::trace("thelightthingie::shutdown: begin.\n"); }
void thelightthingie::ResetForTests() {}
