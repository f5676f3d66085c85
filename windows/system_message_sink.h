#pragma once
// Where a system message is shown: normally an ownerless bark window in the system-message column
// of the game view, which journals its text itself. The program's wiring installs the sink.
#include "core/hook.h"

struct SystemMessageHooks : HookTable {
  SystemMessageHooks() : HookTable("SystemMessages") {}
  Hook<void(int hue, int font, const char* text)> deliver{this, "deliver"};
  Hook<void(int hue, int font, const char16_t* text, const char* language)> deliverUnicode{this, "deliverUnicode"};
};
SystemMessageHooks& SystemMessages();

// Hands the message to the installed sink; while none is installed, the line goes to the journal.
void DeliverSystemMessage(int hue, int font, const char* text);
void DeliverUnicodeSystemMessage(int hue, int font, const char16_t* text, const char* language);
