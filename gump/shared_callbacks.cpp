#include "gump/shared_callbacks.h"

#include <algorithm>

#include "core/saved_options.h"
#include "core/view_state.h"
#include "gump/gump.h"
#include "gump/resize_gump.h"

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
  if (!window || !VALIDATE_PTR(window)) return;
  int sx = 0, sy = 0;
  window->GumpToScreenCoords(sx, sy);
  const VerticalResizeLimits limits = VerticalResizeLimitsFor(sy, GetScreenHeight());
  // Only the height changes: the width is held between equal limits. The outline links itself at
  // the top level and takes the mouse until its release.
  new CResizeGump(sx, sy, window->width, window->height, window->width, limits.minimum, window->width, limits.maximum,
                  window, 0);
}
