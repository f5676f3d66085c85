// The messenger link's incoming commands and the help mail.
#include <algorithm>
#include <string>

#include "core/app.h"
#include "core/ks_report.h"
#include "core/system_message.h"
#include "core/unicode_text.h"
#include "net/gms_socket.h"
#include "net/messenger_lines.h"
#include "net/message_store.h"
#include "net/messenger_services.h"
#include "net/messenger_settings.h"

namespace {

std::u16string Widened(const std::string& text) {
  std::u16string out;
  for (unsigned char c : text) out.push_back(static_cast<char16_t>(c));
  return out;
}

std::string Narrowed(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

// "/i": the chat session id (32 bits) at the start of the argument, the GM's name (at most 256
// units) after the first blank that follows the number.
void HandleChatRequest(std::u16string_view argument) {
  uint64_t id = 0;
  std::size_t i = 0;
  while (i < argument.size() && argument[i] >= u'0' && argument[i] <= u'9') {
    id = std::min<uint64_t>(id * 10 + (argument[i] - u'0'), 0xFFFFFFFFu);
    ++i;
  }
  // The search starts where the digits stop: "77 Ann Lee" gives id 77 and the name "Ann Lee".
  // Without digits the id is 0, and without a blank the name is empty.
  std::size_t blank = argument.find(u' ', i);
  std::u16string_view name = blank == std::u16string_view::npos ? std::u16string_view() : argument.substr(blank + 1);
  GMChatConversation& c = PendingGMChat();
  c.sessionId = static_cast<uint32_t>(id);
  c.gmName = std::u16string(name.substr(0, kGMChatNameUnits));
  c.pending = true;
  // Called last, when the pending record is complete, so the window side can read it at once.
  MessengerWindows().askForGMChat();
}

// The order matters: clearing sets the state to processing and empties the table that
// ParseMessageList adds to, and the state becomes received before the views refresh. The notice
// depends on all unread records, so a repeated list can show it again.
void HandleMessageList(std::u16string_view argument) {
  ClearMessageTable();
  ParseMessageList(argument);
  MessengerLinkState() = kMessengerListReceived;
  MessengerWindows().refreshViews();
  if (CountUnreadMessages() > 0) ShowSystemMessage(0, 3, "You have a new message.");
}

}  // namespace

// Dispatches one message by its two-unit command. MessengerCommand lowercases it, so "/S" and "/s"
// are the same; a message that is too short or has an unknown command matches no branch and is
// ignored. The chat and home page branches first ask whether their window is open.
void GMMessengerHandleMessage(std::u16string_view message) {
  std::u16string command = MessengerCommand(message);
  std::u16string_view argument = MessengerArgument(message);
  MessengerWindowHooks& w = MessengerWindows();
  if (command == u"/h") {
    if (w.homePageOpen()) w.homePageArrived(argument);
  } else if (command == u"/f") {
    if (w.homePageOpen()) w.homePageArrived(u"Cannot load the requested page.");
  } else if (command == u"/e") {
    if (w.gmChatOpen()) w.endGMChat();
  } else if (command == u"/i") {
    if (!w.gmChatOpen()) HandleChatRequest(argument);
  } else if (command == u"/m") {
    if (w.gmChatOpen()) w.gmChatLine(argument);
  } else if (command == u"/p") {
    MessengerLinkState() = kMessengerWaiting;
    if (g_GMSSock) GMMessengerSendText(9, u"");
  } else if (command == u"/b") {
    // ParseAddressList appends, so without this a repeated list would double the entries.
    ClearAddressTable();
    ParseAddressList(argument);
    w.refreshViews();
  } else if (command == u"/s") {
    HandleMessageList(argument);
  } else if (command == u"/r") {
    // The body is stored whatever window is open; only an open message list opens a window for it.
    uint32_t id = 0;
    // Position 0 is a valid match, hence >= 0; on -1 `id` is not used.
    if (ParseMessageBody(argument, &id) >= 0 && w.messageListOpen()) w.bodyArrived(id);
  } else if (command == u"/k") {
    // Copied because c_str() needs a terminating zero, which a view into `message` does not
    // promise.
    std::u16string text(MessengerNoticeText(message));
    KSReport::message("GMMessengerHandleMessage: notice from the messenger service: %s\n", Narrowed(text).c_str());
    ShowUnicodeSystemMessage(43, 3, text.c_str(), "ENU");
  }
}

// Builds header lines, an empty line and the body, the same break that ReadMessageBody looks for.
// A null `fromId` selects MessengerId(). With `useAccount` false and both names empty, the sender
// reads "KS Player of Nowhere".
std::u16string GMMessengerHelpMailText(const char16_t* toAddress, const char16_t* toName, bool useAccount,
                                       const char16_t* subject, const char16_t* body, const char16_t* fromId) {
  const CApp& app = CApp::Instance();
  std::u16string from = fromId ? std::u16string(fromId) : Widened(std::to_string(MessengerId()));
  std::u16string sender;
  if (useAccount) {
    sender = Widened(app.acctId);
  } else {
    sender = Widened(app.name.empty() ? std::string("KS Player") : app.name) + u" of " +
             Widened(app.shardName.empty() ? std::string("Nowhere") : app.shardName);
  }
  // Building a string from a null pointer is undefined, so null is turned into empty text.
  auto text = [](const char16_t* t) { return std::u16string(t ? t : u""); };
  return u"To: <" + text(toAddress) + u"> \"" + text(toName) + u"\" (dummy)\r\n" + u"From: <" + from + u"@" +
         MessengerMailDomain() + u"> \"" + sender + u"\"\r\n" + u"Subject: " + text(subject) + u"\r\n\r\n" +
         text(body);
}

// One set flag is enough to open the window with the fields filled in, and nothing is sent then.
// `further` goes to the window only; the direct mail leaves it out.
void GMMessengerSendHelpMail(bool windowFlag1, const char16_t* toAddress, const char16_t* toName, bool useAccount,
                             bool windowFlag2, const char16_t* subject, bool windowFlag3, const char16_t* body,
                             const char16_t* further, const char16_t* fromId) {
  if (windowFlag1 || windowFlag2 || windowFlag3) {
    HelpMailFields f;
    auto text = [](const char16_t* t) { return std::u16string(t ? t : u""); };
    f.toAddress = text(toAddress);
    f.toName = text(toName);
    f.useAccount = useAccount;
    f.subject = text(subject);
    f.body = text(body);
    f.further = text(further);
    f.fromId = text(fromId);
    MessengerWindows().openSendMessage(f);
    return;
  }
  GMMessengerSendText(7, GMMessengerHelpMailText(toAddress, toName, useAccount, subject, body, fromId));
}
