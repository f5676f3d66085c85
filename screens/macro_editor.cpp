// Stand-in until the macro list with its parser and key names is part of the program: the page is
// empty and Apply leaves the macros as they are.
#include "screens/macro_editor.h"

#include "screens/options_gump.h"

void OptionsGump::BuildMacroPage() { macros = std::make_unique<MacroPage>(); }
void HandleMacroButton(OptionsGump&, int) {}
void HandleMacroPageNotify(OptionsGump&, CGump*) {}
void ApplyMacroPage(OptionsGump&) {}
void SaveMacroList() {}
const CGump* MacroKeyField(const OptionsGump&) { return nullptr; }
