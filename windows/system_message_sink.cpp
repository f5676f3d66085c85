#include "windows/system_message_sink.h"

SystemMessageHooks& SystemMessages() { return HookTableInstance<SystemMessageHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (SystemMessages(), true);

void DeliverSystemMessage(int hue, int font, const char* text) { SystemMessages().deliver(hue, font, text); }
void DeliverUnicodeSystemMessage(int hue, int font, const char16_t* text, const char* language) {
  SystemMessages().deliverUnicode(hue, font, text, language);
}
