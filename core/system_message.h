#pragma once
// ShowSystemMessage is the program-wide way to show a line of system text: in the game view's
// system-message column and so in the journal. Every part of the program may call it; the windows
// show the line, through the entries the program's wiring installs.
#include <cstdint>

#include "core/hook.h"

struct SystemMessageShowHooks : HookTable {
  SystemMessageShowHooks() : HookTable("ShowSystemMessage") {}
  Hook<void(int32_t hue, int32_t font, const char* text)> show{this, "show"};
  Hook<void(int32_t hue, int32_t font, const char16_t* text, const char* language)> showUnicode{this, "showUnicode"};
};
SystemMessageShowHooks& SystemMessageShow();

// Shows a line of system text when the font is loaded; with a font that is not loaded nothing
// happens.
void ShowSystemMessage(int32_t hue, int32_t font, const char* text);
// The same for 16-bit text, with its language code: an ownerless Unicode bark in the column.
void ShowUnicodeSystemMessage(int32_t hue, int32_t font, const char16_t* text, const char* language);
