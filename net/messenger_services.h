#pragma once
// What the GM messenger link feeds: the GM chat window, the messenger (greeting-card mail) windows
// and the messenger's message and address store. The social windows come later; until then no
// window is ever open, the boxes and windows the link asks for are noted in the log, and the store
// keeps its records on its own, under one lock, for the windows to come.
//
// The message list (the argument of "/s") holds one header per line that starts with its number:
// "<number> TAB <read: 0 or 1> TAB <from> TAB <subject>"; other lines are skipped. A message body
// ("/r") is its number, CR LF, then the body. The address list ("/b") is one address per line,
// ending at a line that starts with ".".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MessengerRecord {
  int32_t number = 0;
  bool read = false;
  std::u16string from;
  std::u16string subject;
  std::u16string body;
};

// The store.
void ClearMessageTable();
void ParseMessageList(std::u16string_view text);
// Stores a body in the record of its number; the record's index, or -1 when there is none.
int ParseMessageBody(std::u16string_view text);
int CountUnreadMessages();
std::vector<MessengerRecord> MessageRecords();
void ClearAddressTable();
void ParseAddressList(std::u16string_view text);
std::vector<std::u16string> MessengerAddresses();

// The windows.
bool IsGMChatOpen();
void GMChatAddLine(std::u16string_view line);
// "The GM has ended this chat session." over the chat window, which then closes.
void EndGMChat();
bool IsMessengerHomeOpen();
void MessengerHomeSetPage(std::u16string_view page);
bool IsMessengerOpen();
// Opens the read or compose window that the messenger's pending request asked for.
void OpenRequestedMessageWindow(int messageIndex);
void RefreshMessengerViews();
// The yes/no box of a GM asking for a chat session; its OK opens the GM chat.
void AskForGMChat(int32_t sessionId, std::u16string_view gmName);
int32_t GMChatSessionId();
const std::u16string& GMChatPartnerName();

// The help mail's fields, for the "Send Message" window.
struct HelpMailFields {
  std::u16string toAddress, toName, subject, body, further, fromId;
  bool useAccount = false;
};
void OpenSendMessageWindow(const HelpMailFields& fields);

namespace messenger_services {
void ResetForTests();
}  // namespace messenger_services
