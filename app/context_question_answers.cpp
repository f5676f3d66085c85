/*
 * Both answers share one helper that takes ownership of the box, so the pointer is dead once
 * either call returns.
 */
#include "app/context_question_answers.h"

#include "core/config.h"
#include "core/saved_options.h"
#include "gump/gump.h"

namespace {
void Answer(CGump* box, bool shiftForContext) {
  SetSavedOnOffConfigOption(u"ShiftForContext", shiftForContext);
  Config().shiftForContext = shiftForContext;
  delete box;
}
}  // namespace

void ContextQuestionYes(CGump* box) { Answer(box, false); }
void ContextQuestionNo(CGump* box) { Answer(box, true); }
