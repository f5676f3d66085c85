/*
 * Logs a warning on the first call and does nothing on later ones.
 */
#include "windows/resize_outline_stand_in.h"

#include "core/ks_report.h"

void OpenResizeOutline(CGump*, int, int, int, int) {
  static bool told = false;
  if (!told) KSReport::warning("OpenResizeOutline: the resize outline is not built yet; the window keeps its size.\n");
  told = true;
}
