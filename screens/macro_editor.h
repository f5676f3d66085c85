#pragma once
// Tab 4 of the options window: the macro editor, working on a private copy of the macro list that
// replaces the real one when the window applies.
class CGump;
class OptionsGump;

struct MacroPage {};

// Buttons 10 to 13: New, Delete, Previous, Next.
void HandleMacroButton(OptionsGump& window, int buttonId);
// The key field, the three boxes and the command list told the window of a change.
void HandleMacroPageNotify(OptionsGump& window, CGump* child);
// Apply: the page's copy becomes the macro list (a running macro is stopped first).
void ApplyMacroPage(OptionsGump& window);
// Writes "macros.txt" from the macro list.
void SaveMacroList();
// The page's key field, or null.
const CGump* MacroKeyField(const OptionsGump& window);
