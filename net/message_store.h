#pragma once
// The messenger's store: the player's messages (the "/s" list, "/r" bodies) and address book
// ("/b"), two process-wide tables of at most 1,999 records each behind one lock, shared by every
// messenger window, the paperdoll's mailbag and the link.
//
// The message list holds header blocks, each opened by a line that starts with the message's number:
//   12
//   To: "Name" <address> (description)
//   From: "Name" <address> (description)
//   Date: Thu, Dec 30 23:59:00 1999 EST
//   Subject: text
//   Read: 0
// Messages are kept sorted by the To name, then by date (oldest first); a notice from the system
// sender ("0"<0@0>(0)) with the subject "NEW_ADDRESS" is not stored: it is deleted at the server
// (request 8) and, once the whole list is read, the address list is asked for (request 2). A body
// ("/r") is the message's number, the header lines, an empty line and the body, which may end in
// CR LF "." CR LF; a body of "DEAD" tells that the message is gone (the list is asked for again).
// Address lines are "<address> \"name\" (description)", up to a line that starts with "."; an
// address whose description starts with a character code 1 to 5 is flagged: it sorts first and its
// description is never shown.
//
// Windows keep message ids and address copies, never table positions (a new list re-sorts). Every
// field is cut at 255 units. The state word shared with the link is MessengerLinkState().
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct MessageRecord {
  std::u16string toName, toAddress;
  std::u16string fromName, fromAddress;
  std::u16string subject;
  std::u16string date;  // "month/day/yy"
  uint64_t sortKey = 0;  // seconds from 1900 as the date's parts count them
  uint32_t id = 0;
  bool bodyLoaded = false;
  std::u16string body;
  uint32_t read = 0;  // 0: unread
};

struct AddressRecord {
  std::u16string address, name, description;
  bool flagged = false;
};
bool operator==(const AddressRecord& a, const AddressRecord& b);

constexpr std::size_t kStoreRecordLimit = 1999;
constexpr std::size_t kStoreFieldUnits = 255;

// The values of the state word.
enum MessengerState : int32_t {
  kMessengerUnavailable = 0,
  kMessengerWaiting = 1,
  kMessengerListReceived = 2,
  kMessengerProcessing = 3,
};

// Pure readers: text in, records out; no table, no lock, nothing sent.
// One header block (the text after its number line) up to the next line that starts with a number
// above 0, or the end; answers where it stopped. `notice` tells a NEW_ADDRESS notice.
std::size_t ReadMessageHeader(std::u16string_view text, uint32_t id, MessageRecord& out, bool& notice);
AddressRecord ReadAddressLine(std::u16string_view line);
struct MessageBody {
  uint32_t id = 0;
  bool gone = false;  // "DEAD"
  std::u16string text;
};
// False when the text starts with no number.
bool ReadMessageBody(std::u16string_view text, MessageBody& out);
// The display date ("1/0/00" when the date does not read) and the sort key of a Date line's text.
void ReadMessageDate(std::u16string_view dateText, std::u16string& display, uint64_t& sortKey);
// The address form the server's requests name an address by: <address> "name" (description).
std::u16string AddressSpec(const AddressRecord& a);

// The tables.
void ParseMessageList(std::u16string_view text);
// Stores a body in the record of its number: its position in the table and its id, or -1 when no
// record has the number or the message is gone.
int ParseMessageBody(std::u16string_view text, uint32_t* id = nullptr);
void ParseAddressList(std::u16string_view text);
// False when the table is full.
bool AddAddress(std::u16string_view line);
int CountUnreadMessages();
std::size_t MessageCount();
std::size_t AddressCount();
std::optional<MessageRecord> FindMessage(uint32_t id);
bool DeleteMessage(uint32_t id);
bool MarkMessageRead(uint32_t id);
// The records in table order, under the lock (the visitor must not keep references).
void VisitMessages(const std::function<void(const MessageRecord&)>& visit);
void VisitAddresses(const std::function<void(const AddressRecord&)>& visit);
// The first address record with that address.
std::optional<AddressRecord> FindAddress(std::u16string_view address);
// The first record equal to the given one.
bool DeleteAddress(const AddressRecord& which);
bool SetAddressDescription(const AddressRecord& which, std::u16string_view description);
// A cleared table frees its records; clearing the messages sets the state word to 3 (processing).
void ClearMessageTable();
void ClearAddressTable();
// Logout: both tables emptied.
void FreeMessageTable();
void FreeAddressTable();

namespace message_store {
void ResetForTests();
}  // namespace message_store
