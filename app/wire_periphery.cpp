// The periphery's tables: where the translation client shows a reply nobody asked for.
#include "app/wire_parts.h"
#include "core/translation_server.h"
#include "windows/text_manager.h"

void WirePeriphery() { TranslationServices().showUnicodeSystemMessage = &ShowUnicodeSystemMessage; }
