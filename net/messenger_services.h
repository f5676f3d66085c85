#pragma once
// What the GM messenger link asks of the social windows above it (the GM chat window, the
// messenger home page and the mail windows): a hook table the program's wiring fills. The link
// feeds the message store (net/message_store.h) itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/hook.h"

// The help mail's fields, for the "Send Message" window (its title: "Send Message" when empty).
struct HelpMailFields {
  std::u16string toAddress, toName, subject, body, further, fromId, title;
  bool useAccount = false;
};

// The GM chat conversation a GM asked for ("/i"): its session id and the GM's name (at most 256
// units); pending from the request until the player answers.
struct GMChatConversation {
  uint32_t sessionId = 0;
  std::u16string gmName;
  bool pending = false;
};
GMChatConversation& PendingGMChat();
constexpr std::size_t kGMChatNameUnits = 256;

struct MessengerWindowHooks : HookTable {
  MessengerWindowHooks() : HookTable("MessengerWindows") {}
  // The GM chat window: open?, a line for it, "/e" (the notice box, then the window closes).
  Hook<bool()> gmChatOpen{this, "gmChatOpen"};
  Hook<void(std::u16string_view line)> gmChatLine{this, "gmChatLine"};
  Hook<void()> endGMChat{this, "endGMChat"};
  // The yes/no box of a GM asking for a chat session (the conversation is pending by then).
  Hook<void()> askForGMChat{this, "askForGMChat"};
  // The messenger home page: open?, a page for it.
  Hook<bool()> homePageOpen{this, "homePageOpen"};
  Hook<void(std::u16string_view page)> homePageArrived{this, "homePageArrived"};
  // The message list window: open?; a body arrived for a message: the window the pending request
  // asked for opens.
  Hook<bool()> messageListOpen{this, "messageListOpen"};
  Hook<void(uint32_t messageId)> bodyArrived{this, "bodyArrived"};
  // After the tables changed: the mailbags and the open mail windows repaint.
  Hook<void()> refreshViews{this, "refreshViews"};
  // The "Send Message" window filled from a mail template.
  Hook<void(const HelpMailFields& fields)> openSendMessage{this, "openSendMessage"};
};
MessengerWindowHooks& MessengerWindows();

namespace messenger_services {
void ResetForTests();
}  // namespace messenger_services
