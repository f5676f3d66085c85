#include "world/anim_data.h"

#include "core/ks_report.h"

void animCrap::Load() { KSReport::trace("animCrap::Load: begin.\n"); }
void animCrap::ResetForTests() {}
