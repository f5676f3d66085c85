#include "app/context_menu_question.h"

#include "core/app.h"
#include "core/cliloc.h"
#include "core/config.h"
#include "core/saved_options.h"
#include "gump/html_yes_no_gump.h"
#include "gump/shared_callbacks.h"

bool AskContextMenuQuestion() {
  if ((CApp::Instance().characterListFlags & 0x08) == 0 || (Config().questionFlags & 1) != 0) return false;
  ShowHTMLYesNoBox(GetClilocString(3006160), &SetShiftForContextOff, &SetShiftForContextOn, nullptr);
  // Kept with the options the program saves (at quit, logout and when the options are applied).
  SetSavedIntConfigOption(u"QuestionFlags", Config().questionFlags | 1);
  return true;
}
