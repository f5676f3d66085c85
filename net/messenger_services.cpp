#include "net/messenger_services.h"

GMChatConversation& PendingGMChat() {
  static GMChatConversation c;
  return c;
}

MessengerWindowHooks& MessengerWindows() { return HookTableInstance<MessengerWindowHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (MessengerWindows(), true);

void messenger_services::ResetForTests() {
  PendingGMChat() = GMChatConversation{};
  MessengerWindows().ResetForTests();
}
