/*
 * Logs one warning per run however often called, and resizes nothing.
 */
#include "social/vertical_resize.h"

#include "core/ks_report.h"

void OnVerticalResize(CGump*) {
  static bool said = false;
  if (!said) KSReport::warning("OnVerticalResize: the resize outline is not part of the program yet.\n");
  said = true;
}
