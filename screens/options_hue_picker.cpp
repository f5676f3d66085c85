// Stand-in until the hue pickers are part of the program: no picker opens, the colour stays.
#include "screens/options_hue_picker.h"

#include "core/ks_report.h"

CGump* OpenOptionsHuePicker(OptionsGump&) {
  static bool reported = false;
  if (!reported) {
    reported = true;
    KSReport::warning("OptionsGump: the hue picker is not part of the program yet; the colour is kept.\n");
  }
  return nullptr;
}
