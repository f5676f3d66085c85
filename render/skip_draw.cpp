/*
 * Writes one start-up message to the report and holds no state.
 */
#include "render/skip_draw.h"

#include "core/ks_report.h"

void SkipDrawHandler::startup() { KSReport::message("SkipDrawHandler::startup: begin.\n"); }
void SkipDrawHandler::ResetForTests() {}
