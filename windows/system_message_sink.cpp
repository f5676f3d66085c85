#include "windows/system_message_sink.h"

#include "windows/text_manager.h"

namespace {
SystemMessageSink& Sink() {
  static SystemMessageSink s;
  return s;
}
}  // namespace

void SetSystemMessageSink(SystemMessageSink sink) { Sink() = std::move(sink); }

void DeliverSystemMessage(int hue, int font, const char* text) {
  if (Sink()) {
    Sink()(hue, font, text);
    return;
  }
  TextManager::AddText(text, hue);
}
