/*
 * Connects the messenger link to the social windows through a table of function pointers.
 * InstallMessengerAnswers fills the table, and the link's calls then land in the small functions
 * above it, which look up the open window or pass the call to the mail windows. A line, page or
 * session end that finds its window closed is dropped.
 */
#include "social/messenger_answers.h"

#include "net/messenger_services.h"
#include "social/gm_chat_gump.h"
#include "social/mail_windows.h"
#include "social/messenger_dialogs.h"
#include "social/messenger_home_gump.h"


bool IsGMChatOpen() { return TheGMChatGump() != nullptr; }

// "<session> <name> <text>": the name, ": " and the text after the first two words.
void GMChatLineArrived(std::u16string_view line) {
  GMChatGump* chat = TheGMChatGump();
  if (!chat) return;
  const std::size_t first = line.find(u' ');
  // For "7 Ann hello there" the spaces are at 1 and 5, giving "Ann" and "hello there". For "7 Ann"
  // the second search yields npos, substr clips the huge length to the end of the line, and the
  // text stays empty.
  const std::size_t second = first == std::u16string_view::npos ? first : line.find(u' ', first + 1);
  const std::u16string_view name =
      first == std::u16string_view::npos ? std::u16string_view() : line.substr(first + 1, second - first - 1);
  const std::u16string_view text = second == std::u16string_view::npos ? std::u16string_view() : line.substr(second + 1);
  chat->AddLine(std::u16string(name) + u": " + std::u16string(text), 0, -1, -1, nullptr);
}

void EndGMChatSession() {
  GMChatGump* chat = TheGMChatGump();
  if (!chat) return;
  auto* notice = new MessengerNoticeBox(nullptr, 0, 0, 150, 100, 0, u"The GM has ended this chat session.");
  // Centred over the chat while its rectangle can still be read. The notice has no owner, so it
  // outlives the chat deleted next.
  CentreIn(notice, chat->x, chat->y, chat->width, chat->height);
  delete chat;
}

void AskForGMChat() {
  if (TheGMChatGump()) return;
  CentreOn(nullptr, new MessengerQueryBox(nullptr, 0, 0, 150, 100, kGMChatRequestCode, u"A GM is requesting a chat session."));
}
bool IsMessengerHomeOpen() { return TheMessengerHome() != nullptr; }

void MessengerHomePageArrived(std::u16string_view page) {
  if (MessengerHomeGump* home = TheMessengerHome()) home->SetPage(page);
}

bool IsMessageListOpen() { return TheMessageList() != nullptr; }
void MessageBodyArrived(uint32_t messageId) { OpenForArrivedBody(messageId); }
void RefreshMessengerViews() { RefreshMailWindows(); }
void OpenSendMessageWindow(const HelpMailFields& fields) { OpenSendMessage(fields); }

void InstallMessengerAnswers(MessengerWindowHooks& m) {
  m.gmChatOpen = &IsGMChatOpen;
  m.gmChatLine = &GMChatLineArrived;
  m.endGMChat = &EndGMChatSession;
  m.askForGMChat = &AskForGMChat;
  m.homePageOpen = &IsMessengerHomeOpen;
  m.homePageArrived = &MessengerHomePageArrived;
  m.messageListOpen = &IsMessageListOpen;
  m.bodyArrived = &MessageBodyArrived;
  m.refreshViews = &RefreshMessengerViews;
  m.openSendMessage = &OpenSendMessageWindow;
}
