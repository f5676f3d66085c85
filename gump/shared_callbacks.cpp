#include "gump/shared_callbacks.h"

#include <algorithm>

#include "core/ks_report.h"
#include "core/saved_options.h"
#include "core/view_state.h"
#include "gump/gump.h"

namespace {

constexpr int kMinimumHeight = 220;
constexpr int kBottomMargin = 20;

void AnswerContextQuestion(CGump* box, bool shiftForContext) {
  SetSavedOnOffConfigOption(u"ShiftForContext", shiftForContext);
  delete box;
}

}  // namespace

void SetShiftForContextOff(CGump* box) { AnswerContextQuestion(box, false); }
void SetShiftForContextOn(CGump* box) { AnswerContextQuestion(box, true); }

VerticalResizeLimits VerticalResizeLimitsFor(int windowY, int screenHeight) {
  // A window low on a small screen would get a maximum below the minimum (even a negative one).
  return {kMinimumHeight, std::max(kMinimumHeight, screenHeight - windowY - kBottomMargin)};
}

void OnVerticalResizeButton(CGump* window) {
  if (!window) return;
  static bool reported = false;
  if (!reported) {
    reported = true;
    KSReport::warning("OnVerticalResizeButton: the resize outline is not part of the program yet; the window keeps "
                      "its size.\n");
  }
}
