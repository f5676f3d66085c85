#include "windows/help_request.h"

#include "core/ks_report.h"

void RequestHelp() { KSReport::trace("RequestHelp: begin.\n"); }
