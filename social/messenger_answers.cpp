#include "social/messenger_answers.h"

#include "core/ks_report.h"
#include "net/messenger_services.h"

namespace {

void NotYet(const char* what) {
  static int said = 0;
  if (said++ < 8) KSReport::message("Messenger: %s (its window is not part of the program yet).\n", what);
}

}  // namespace

bool IsGMChatOpen() { return false; }
void GMChatLineArrived(std::u16string_view) { NotYet("a GM chat line arrived"); }
void EndGMChatSession() { NotYet("the GM ended the chat session"); }
void AskForGMChat() { NotYet("A GM is requesting a chat session."); }
bool IsMessengerHomeOpen() { return false; }
void MessengerHomePageArrived(std::u16string_view) { NotYet("a messenger page arrived"); }
bool IsMessageListOpen() { return false; }
void MessageBodyArrived(uint32_t) { NotYet("a message body arrived"); }
void RefreshMessengerViews() {}
void OpenSendMessageWindow(const HelpMailFields&) { NotYet("the help mail waits for the Send Message window"); }
