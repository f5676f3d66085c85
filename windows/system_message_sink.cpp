#include "windows/system_message_sink.h"

#include "windows/text_manager.h"

SystemMessageHooks& SystemMessages() { return HookTableInstance<SystemMessageHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (SystemMessages(), true);

void DeliverSystemMessage(int hue, int font, const char* text) {
  if (SystemMessages().deliver) {
    SystemMessages().deliver(hue, font, text);
    return;
  }
  // No system-message column yet: the empty entry says so once, and the line still reaches the
  // journal (and the journal file), as the column's bark would have written it.
  SystemMessages().deliver(hue, font, text);
  TextManager::AddText(text, hue);
}

void DeliverUnicodeSystemMessage(int hue, int font, const char16_t* text, const char* language) {
  if (SystemMessages().deliverUnicode) {
    SystemMessages().deliverUnicode(hue, font, text, language);
    return;
  }
  SystemMessages().deliverUnicode(hue, font, text, language);
  TextManager::AddUnicodeText(text, hue);
}
