#pragma once
// The greeting-card mail windows over the message store: the message list, the reader, the composer
// (new, reply, forward, and a composer filled from a server template), the address book and the
// recipient picker. Each exists at most once; opening one replaces the one before it, and closing
// the message list closes all the others. The windows keep message ids and address copies: a new
// list from the server never moves them onto another message. Requests go on the messenger link.
#include <cstdint>
#include <optional>
#include <string>

#include "net/message_store.h"
#include "net/messenger_services.h"
#include "social/html_gump.h"

class AddressListView;
class MessageListView;

// The messenger link's requests the mail windows send.
enum MailRequest : int {
  kRequestPage = 1,
  kRequestAddressList = 2,
  kRequestDescription = 3,
  kRequestDeleteCard = 5,
  kRequestBody = 6,
  kRequestSend = 7,
  kRequestDeleteMessage = 8,
  kRequestList = 9,
  kRequestListClosed = 13,
  kRequestMarkRead = 14,
};

class MessageListGump : public HTMLGump {
 public:
  MessageListGump(int x, int y, int width, int height);
  ~MessageListGump() override;

  bool OnDialogResult(int code, int value, std::u16string_view text) override;
  void UpdateButtons() override;
  void HandleButtonPress(int buttonId) override;
  int IsMailListBox() const override { return 1; }

  MessageListView* view = nullptr;
};

class ReadMessageGump : public HTMLGump {
 public:
  ReadMessageGump(int x, int y, int width, int height, uint32_t messageId);
  ~ReadMessageGump() override;

  bool OnDialogResult(int code, int value, std::u16string_view text) override;
  void UpdateButtons() override;
  void HandleButtonPress(int buttonId) override;
  // The record shown again (after a refresh of the store).
  void Refill();

  uint32_t messageId = 0;
};

class ComposeMessageGump : public HTMLGump {
 public:
  // A new message (to the recipient, when given), or a reply to or forward of a stored message.
  ComposeMessageGump(int x, int y, int width, int height, std::optional<AddressRecord> recipient,
                     uint32_t replyTo, uint32_t forwardOf);
  ~ComposeMessageGump() override;

  // The recipient chosen in the picker.
  void SetRecipient(const AddressRecord& address);
  bool CanSend() const;
  // The card as it would go now.
  std::u16string Text() const;

  bool OnDialogResult(int code, int value, std::u16string_view text) override;
  void UpdateButtons() override;
  void HandleButtonPress(int buttonId) override;
  void HandleTab() override;

  std::optional<AddressRecord> recipient;
  bool fixedRecipient = false;  // a reply's To line, not a box
  uint32_t replyTo = 0, forwardOf = 0;
  bool quote = true;
  std::u16string quoted;  // the earlier message's body

 protected:
  void ShowBody();
  void ShowRecipient();
  std::u16string senderName_;
  // A template's given address and text ("dummy" description), used when no address was chosen.
  std::optional<AddressRecord> given_;
  bool chooseRecipient_ = true;
};

// The composer filled from the server's help-mail template (0xBF 3).
class SendMessageGump : public ComposeMessageGump {
 public:
  SendMessageGump(int x, int y, int width, int height, const HelpMailFields& fields);
};

class AddressBookGump : public HTMLGump {
 public:
  AddressBookGump(int x, int y, int width, int height);
  ~AddressBookGump() override;

  bool OnDialogResult(int code, int value, std::u16string_view text) override;
  void UpdateButtons() override;
  void HandleButtonPress(int buttonId) override;

  AddressListView* view = nullptr;
};

class AddressPickerGump : public HTMLGump {
 public:
  AddressPickerGump(int x, int y, int width, int height);
  ~AddressPickerGump() override;

  void UpdateButtons() override;
  void HandleButtonPress(int buttonId) override;

  AddressListView* view = nullptr;
};

// The open instances.
MessageListGump*& TheMessageList();
ReadMessageGump*& TheReader();
ComposeMessageGump*& TheComposer();
AddressBookGump*& TheAddressBook();
AddressPickerGump*& ThePicker();

// The body request waiting for its "/r": the button that asked (7 reply, 10 forward, 49 open; -1
// none) and which window asked.
struct PendingBody {
  int button = -1;
  bool fromReader = false;
  uint32_t messageId = 0;
};
PendingBody& PendingBodyRequest();

// What the list and the reader do with the selected message: open it (49), reply (7) or forward
// (10): at once when its body is stored, else after asking for it.
void ActOnMessage(int button, uint32_t messageId, bool fromReader);
// A body arrived: the window the pending request asked for opens.
void OpenForArrivedBody(uint32_t messageId);
// Deletes the messages at the server and in the store, in order (request 8 each); for cards, their
// senders' cards instead (request 5 each), and then the list is asked for again.
void DeleteMessages(const std::vector<uint32_t>& ids, bool cards);
// The player's address in angle brackets (request 3).
std::u16string PlayerAddressSpecPrefix();
// The messenger home, list, reader and composer windows repaint; the paperdolls' mailbags too.
void RefreshMailWindows();
void OpenSendMessage(const HelpMailFields& fields);
