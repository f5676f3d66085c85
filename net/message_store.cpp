/*
 * Parses the messenger's list, body and address texts into records and keeps them in two sorted
 * tables behind one recursive mutex. List text runs through LineAt and ReadMessageHeader, and
 * InsertSorted places each stored record; a body comes later and is attached to the record with
 * its number. The parsers add to what is already there, so a caller that replaces a list clears
 * the table first. The find functions hand out copies, which stay usable when a table is re-sorted
 * or emptied.
 */
#include "net/message_store.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ks_report.h"
#include "net/gms_socket.h"
#include "core/message_date.h"

namespace {

constexpr std::u16string_view kSystemSender = u"\"0\"<0@0>(0)";
constexpr std::u16string_view kNewAddressSubject = u"NEW_ADDRESS";
constexpr int kRequestAddressList = 2;
constexpr int kRequestDeleteMessage = 8;
constexpr int kRequestMessageList = 9;

// The lock is recursive so that code already holding it, such as a visitor, can call other store
// functions on the same thread. The tables hold pointers, so an insert shifts pointers and leaves
// the records in place.
struct Store {
  std::recursive_mutex lock;
  std::vector<std::unique_ptr<MessageRecord>> messages;
  std::vector<std::unique_ptr<AddressRecord>> addresses;
};
Store& S() {
  static Store s;
  return s;
}
using Guard = std::lock_guard<std::recursive_mutex>;

// The line that starts at `pos` (without its CR or LF) and where the next one starts.
std::u16string_view LineAt(std::u16string_view text, std::size_t pos, std::size_t& next) {
  // Without a LF, `next` becomes the text's size, which ends the callers' loops. For "To:
  // x\r\nRead: 0" from 0, the line is "To: x" and `next` is 7.
  std::size_t lf = text.find(u'\n', pos);
  next = lf == std::u16string_view::npos ? text.size() : lf + 1;
  std::u16string_view line = text.substr(pos, (lf == std::u16string_view::npos ? text.size() : lf) - pos);
  if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
  return line;
}

// The decimal number a text starts with (saturating at 0xFFFFFFFF); false without a digit.
bool LeadingNumber(std::u16string_view text, uint32_t& number, std::size_t* end = nullptr) {
  uint64_t n = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    // Clamping at each digit keeps the product inside 64 bits however long the digit run is;
    // 4294967296 gives 4294967295.
    n = std::min<uint64_t>(n * 10 + (text[i] - u'0'), 0xFFFFFFFFu);
    ++i;
  }
  number = static_cast<uint32_t>(n);
  if (end) *end = i;
  return i > 0;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char16_t a = text[i], b = prefix[i];
    if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a + 32);
    if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b + 32);
    if (a != b) return false;
  }
  return true;
}

std::u16string Cut(std::u16string_view text) { return std::u16string(text.substr(0, kStoreFieldUnits)); }

// The part of a line after the first `open` up to its closer ('>' for '<', ')' for '(', the same
// mark otherwise), at most 255 units; empty without the opening mark.
std::u16string Between(std::u16string_view line, char16_t open) {
  const char16_t close = open == u'<' ? u'>' : open == u'(' ? u')' : open;
  const std::size_t start = line.find(open);
  if (start == std::u16string_view::npos) return {};
  std::u16string_view rest = line.substr(start + 1);
  // With no closer, find returns npos and min takes the rest of the line: "<5@x" gives "5@x".
  return Cut(rest.substr(0, std::min(rest.find(close), rest.size())));
}

std::u16string Decimal(uint32_t n) {
  std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

std::u16string TwoDigits(int n) {
  std::u16string s = Decimal(static_cast<uint32_t>(n));
  return n < 10 ? u"0" + s : s;
}

// Messages sort by To name, then by date; a new one goes after those equal to it.
bool MessageBefore(const MessageRecord& a, const MessageRecord& b) {
  if (a.toName != b.toName) return a.toName < b.toName;
  return a.sortKey < b.sortKey;
}

// Flagged addresses first, then by name, then by description.
bool AddressBefore(const AddressRecord& a, const AddressRecord& b) {
  if (a.flagged != b.flagged) return a.flagged;
  if (a.name != b.name) return a.name < b.name;
  return a.description < b.description;
}

template <typename T, typename Less>
void InsertSorted(std::vector<std::unique_ptr<T>>& table, std::unique_ptr<T> record, Less less) {
  // The table must already be sorted by the same `less`, and the caller must hold the lock.
  // upper_bound lands after equal records, so ties keep their order of insertion.
  auto at = std::upper_bound(table.begin(), table.end(), record,
                             [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return less(*a, *b); });
  table.insert(at, std::move(record));
}

}  // namespace

bool operator==(const AddressRecord& a, const AddressRecord& b) {
  return a.address == b.address && a.name == b.name && a.description == b.description && a.flagged == b.flagged;
}

void ReadMessageDate(std::u16string_view dateText, std::u16string& display, uint64_t& sortKey) {
  std::string narrow;
  for (char16_t c : dateText.substr(0, kStoreFieldUnits)) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  std::tm t{};
  if (ParseMessageDate(&t, narrow.c_str()) != 0) t = std::tm{};
  // A failed read leaves every part 0, so the month shows as 0 + 1. The year 2005 has tm_year 105
  // and shows as 05; adding 100 keeps years before 1900 from giving a negative remainder.
  display = Decimal(static_cast<uint32_t>(t.tm_mon + 1)) + u"/" + Decimal(static_cast<uint32_t>(t.tm_mday)) + u"/" +
            TwoDigits(((t.tm_year % 100) + 100) % 100);
  // The key uses the day of the year, so the date reader has to fill tm_yday. Years count as 365
  // days: the key is for ordering, not for turning back into a time.
  sortKey = static_cast<uint64_t>(t.tm_sec) + 60ull * t.tm_min + 3600ull * t.tm_hour + 86400ull * t.tm_yday +
            31536000ull * static_cast<uint64_t>(std::max(t.tm_year, 0));
}

// A repeated field overwrites the earlier one and unknown lines are skipped. The result is an
// offset into `text`, so ParseMessageList adds it to its own position.
std::size_t ReadMessageHeader(std::u16string_view text, uint32_t id, MessageRecord& out, bool& notice) {
  out = MessageRecord{};
  out.id = id;
  notice = false;
  bool fromSystem = false;
  std::u16string dateText;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = 0;
    std::u16string_view line = LineAt(text, pos, next);
    uint32_t number = 0;
    // `pos` is not advanced here, so the caller reads this line again as the start of the next
    // message. A line starting with 0 does not end the block.
    if (LeadingNumber(line, number) && number > 0) break;
    if (StartsWithNoCase(line, u"To: ")) {
      out.toName = Between(line, u'"');
      out.toAddress = Between(line, u'<');
    } else if (StartsWithNoCase(line, u"From: ")) {
      out.fromName = Between(line, u'"');
      out.fromAddress = Between(line, u'<');
      fromSystem = line.substr(6, kSystemSender.size()) == kSystemSender;
    } else if (StartsWithNoCase(line, u"Date: ")) {
      dateText = Cut(line.substr(6));
    } else if (StartsWithNoCase(line, u"Subject: ")) {
      out.subject = Cut(line.substr(9));
    } else if (StartsWithNoCase(line, u"Read: ")) {
      const char16_t c = line.size() > 6 ? line[6] : u'0';
      // The first digit alone counts: "Read: 12" gives 1, while a missing or non-digit value gives
      // 0, unread.
      out.read = c >= u'0' && c <= u'9' ? static_cast<uint32_t>(c - u'0') : 0;
    }
    pos = next;
  }
  // Decided after the loop because From and Subject may come in either order; a system message
  // with another subject is stored like the rest.
  notice = fromSystem && out.subject == kNewAddressSubject;
  ReadMessageDate(dateText, out.date, out.sortKey);
  return pos;
}

AddressRecord ReadAddressLine(std::u16string_view line) {
  AddressRecord a;
  a.address = Between(line, u'<');
  a.name = Between(line, u'"');
  a.description = Between(line, u'(');
  // These are character codes, not digits: u'1' is 49 and leaves the address unflagged.
  a.flagged = !a.description.empty() && a.description[0] >= 1 && a.description[0] <= 5;
  return a;
}

bool ReadMessageBody(std::u16string_view text, MessageBody& out) {
  out = MessageBody{};
  if (!LeadingNumber(text, out.id)) return false;
  const std::size_t firstBreak = text.find(u"\r\n");
  if (firstBreak != std::u16string_view::npos && text.substr(firstBreak, 10) == u"\r\nDEAD\r\n") {
    out.gone = true;
    return true;
  }
  const std::size_t headerEnd = text.find(u"\r\n\r\n");
  if (headerEnd == std::u16string_view::npos) return true;
  std::u16string_view body = text.substr(headerEnd + 4);
  // "12\r\nTo: x\r\n\r\nHi\r\n.\r\n" leaves "Hi".
  if (body.size() >= 5 && body.substr(body.size() - 5) == u"\r\n.\r\n") body.remove_suffix(5);
  out.text = body;
  return true;
}

// Fields within the length limit and free of the marks read back unchanged through
// ReadAddressLine, which derives the flag from the description.
std::u16string AddressSpec(const AddressRecord& a) {
  return u"<" + a.address + u"> \"" + a.name + u"\" (" + a.description + u")";
}

void ParseMessageList(std::u16string_view text) {
  bool newAddress = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = 0;
    std::u16string_view line = LineAt(text, pos, next);
    uint32_t id = 0;
    pos = next;
    if (!LeadingNumber(line, id) || id == 0) continue;
    {
      Guard g(S().lock);
      if (S().messages.size() >= kStoreRecordLimit) {
        KSReport::warning("ParseMessageList: the message table is full (%zu); the rest of the list is dropped.\n",
                          kStoreRecordLimit);
        break;
      }
    }
    auto record = std::make_unique<MessageRecord>();
    bool notice = false;
    pos += ReadMessageHeader(text.substr(pos), id, *record, notice);
    if (notice) {
      newAddress = true;
      GMMessengerSendText(kRequestDeleteMessage, Decimal(id));
      continue;
    }
    Guard g(S().lock);
    InsertSorted(S().messages, std::move(record), MessageBefore);
  }
  // Asked for once, however many notices the list held, and also when the table filled up after a
  // notice.
  if (newAddress) GMMessengerSendText(kRequestAddressList, u"");
}

// Creates no record: the number must already be in the table from an earlier list. `idOut` is set
// as soon as the text reads, so it may hold a number even when the result is -1.
int ParseMessageBody(std::u16string_view text, uint32_t* idOut) {
  MessageBody body;
  if (!ReadMessageBody(text, body)) return -1;
  if (idOut) *idOut = body.id;
  Guard g(S().lock);
  auto& table = S().messages;
  auto it = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r->id == body.id; });
  if (it == table.end()) return -1;
  if (body.gone) {
    // The record is left in the table here; the list asked for is what replaces it.
    GMMessengerSendText(kRequestMessageList, u"");
    return -1;
  }
  (*it)->bodyLoaded = true;
  (*it)->body = std::move(body.text);
  return static_cast<int>(it - table.begin());
}

bool AddAddress(std::u16string_view line) {
  Guard g(S().lock);
  // The size check and the insert share one lock, so two threads cannot both take the last place.
  if (S().addresses.size() >= kStoreRecordLimit) return false;
  InsertSorted(S().addresses, std::make_unique<AddressRecord>(ReadAddressLine(line)), AddressBefore);
  return true;
}

void ParseAddressList(std::u16string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = 0;
    std::u16string_view line = LineAt(text, pos, next);
    pos = next;
    // The end mark counts even with text after it. Blank lines are skipped because AddAddress
    // would store them as empty records.
    if (!line.empty() && line[0] == u'.') break;
    if (line.empty()) continue;
    if (!AddAddress(line)) {
      KSReport::warning("ParseAddressList: the address table is full (%zu); further addresses are dropped.\n",
                        kStoreRecordLimit);
      break;
    }
  }
}

int CountUnreadMessages() {
  Guard g(S().lock);
  int n = 0;
  for (const auto& r : S().messages) n += r->read == 0 ? 1 : 0;
  return n;
}

std::size_t MessageCount() {
  Guard g(S().lock);
  return S().messages.size();
}

std::size_t AddressCount() {
  Guard g(S().lock);
  return S().addresses.size();
}

// Should two records share an id, the first in sort order is returned.
std::optional<MessageRecord> FindMessage(uint32_t id) {
  Guard g(S().lock);
  for (const auto& r : S().messages)
    if (r->id == id) return *r;
  return std::nullopt;
}

bool DeleteMessage(uint32_t id) {
  Guard g(S().lock);
  auto& table = S().messages;
  auto it = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r->id == id; });
  if (it == table.end()) return false;
  table.erase(it);
  return true;
}

bool MarkMessageRead(uint32_t id) {
  Guard g(S().lock);
  for (auto& r : S().messages)
    if (r->id == id) {
      // The read mark is not part of the sort order, so the record can change in place.
      r->read = 1;
      return true;
    }
  return false;
}

// A visitor may read the store from the same thread but must not insert or erase messages, which
// would invalidate this loop's iterators.
void VisitMessages(const std::function<void(const MessageRecord&)>& visit) {
  Guard g(S().lock);
  for (const auto& r : S().messages) visit(*r);
}

void VisitAddresses(const std::function<void(const AddressRecord&)>& visit) {
  Guard g(S().lock);
  for (const auto& r : S().addresses) visit(*r);
}

std::optional<AddressRecord> FindAddress(std::u16string_view address) {
  Guard g(S().lock);
  for (const auto& r : S().addresses)
    if (r->address == address) return *r;
  return std::nullopt;
}

bool DeleteAddress(const AddressRecord& which) {
  Guard g(S().lock);
  auto& table = S().addresses;
  auto it = std::find_if(table.begin(), table.end(), [&](const auto& r) { return *r == which; });
  if (it == table.end()) return false;
  table.erase(it);
  return true;
}

bool SetAddressDescription(const AddressRecord& which, std::u16string_view description) {
  Guard g(S().lock);
  auto& table = S().addresses;
  auto it = std::find_if(table.begin(), table.end(), [&](const auto& r) { return *r == which; });
  if (it == table.end()) return false;
  // The description is part of the sort order, so the record is taken out and inserted again.
  // Moving the pointer out first keeps the record alive through the erase.
  std::unique_ptr<AddressRecord> record = std::move(*it);
  table.erase(it);
  record->description = Cut(description);
  InsertSorted(table, std::move(record), AddressBefore);
  return true;
}

void ClearMessageTable() {
  Guard g(S().lock);
  // The state reads processing while a new list is parsed; HandleMessageList sets it to received
  // afterwards.
  MessengerLinkState() = kMessengerProcessing;
  S().messages.clear();
}

void ClearAddressTable() {
  Guard g(S().lock);
  S().addresses.clear();
}

// Unlike ClearMessageTable, this leaves the state word alone.
void FreeMessageTable() {
  Guard g(S().lock);
  S().messages.clear();
}

void FreeAddressTable() {
  Guard g(S().lock);
  S().addresses.clear();
}

void message_store::ResetForTests() {
  FreeMessageTable();
  FreeAddressTable();
}
