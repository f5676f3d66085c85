#include "core/system_message.h"

SystemMessageShowHooks& SystemMessageShow() { return HookTableInstance<SystemMessageShowHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (SystemMessageShow(), true);

void ShowSystemMessage(int32_t hue, int32_t font, const char* text) { SystemMessageShow().show(hue, font, text); }

void ShowUnicodeSystemMessage(int32_t hue, int32_t font, const char16_t* text, const char* language) {
  SystemMessageShow().showUnicode(hue, font, text, language);
}
