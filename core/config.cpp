/*
 * Holds the one ConfigSettings object of the process, built with its defaults on the first
 * Config() call.
 */
#include "core/config.h"

#include "core/ks_report.h"

ConfigSettings& Config() {
  static ConfigSettings s;
  return s;
}

void saveConfigDirective(DirectiveId id, const char* value) {
  if (id == DirectiveId::ClientFirstLaunch) Config().clientFirstLaunch = false;
  KSReport::trace("saveConfigDirective: %d = %s\n", static_cast<int>(id), value ? value : "");
}
