/*
 * Sends the chat line under the mouse for translation, once its non-empty language tag is accepted
 * as the source, and passes the box along as user data so that the callback can add the answer to
 * it.
 */
#include "social/chat_translation.h"

#include "core/config.h"
#include "core/translation_server.h"
#include "gump/chat_text_box.h"

bool AutomaticTranslation() { return Config().translationServerAutomatic; }
bool ClickToTranslate() { return !Config().translationServerAutomatic; }

void AddTranslatedLine(void* box, int, const char16_t* prefix, const char16_t* text) {
  AddNameAndText(static_cast<ChatTextBox*>(box), 0, prefix, text);
}

void TranslateLineUnderMouse(ChatTextBox* box) {
  if (!box || !ClickToTranslate()) return;
  const ChatLine* line = box->LineAtMouse();
  if (line && line->tag[0] && LanguageTranslationServer::setSourceLanguageCode(line->tag))
    LanguageTranslationServer::requestTranslation(nullptr, line->text.c_str(), &AddTranslatedLine, box, 0);
}
