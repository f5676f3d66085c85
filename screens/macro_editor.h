#pragma once
// Tab 4 of the options window: the macro editor. It works on a copy of the macro list: Previous and
// Next walk through the macros, New and Delete make and remove them, the key field catches the key
// pressed while it has the focus, three boxes hold Ctrl, Alt and Shift, and the command list holds
// the actions. The copy replaces the macro list only when the window applies.
#include <cstdint>
#include <vector>

#include "gump/macro_list.h"

class CGump;
class CInputControlGump;
class CMacroListGump;
class CToggleControlGump;
class OptionsGump;

struct MacroPage {
  std::vector<MacroRecord> macros;
  // The macro shown (-1: none, after the only one was deleted).
  int current = -1;
  CMacroListGump* commands = nullptr;
  CToggleControlGump* ctrl = nullptr;
  CToggleControlGump* alt = nullptr;
  CToggleControlGump* shift = nullptr;
  CInputControlGump* keyField = nullptr;

  MacroRecord* Current() { return current >= 0 && current < static_cast<int>(macros.size()) ? &macros[current] : nullptr; }
};

// Shows the current macro: its key's name, its three flags and a line per action (and an empty
// line to fill while it has fewer than ten).
void RefreshMacroPage(OptionsGump& window);
// Buttons 10 to 13: New, Delete, Previous, Next.
void HandleMacroButton(OptionsGump& window, int buttonId);
// The key field (a caught key), the three boxes and the command list told the window of a change.
void HandleMacroPageNotify(OptionsGump& window, CGump* child);
// Apply: a running macro stops, then the page's copy becomes the macro list.
void ApplyMacroPage(OptionsGump& window);
// Writes "macros.txt" from the macro list.
void SaveMacroList();
// The page's key field, or null.
const CGump* MacroKeyField(const OptionsGump& window);
// Whether a caught key can be kept: "macros.txt" names it so that it reads back as the same scan
// code and virtual key (a key the key-name table cannot tell apart from another would move).
bool MacroKeyReadsBack(int virtualKey, int scanCode);
