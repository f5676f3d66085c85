#include "gump/macros.h"
void StepMacro() {}
void LoadMacros() {}
void FreeMacros() {}
